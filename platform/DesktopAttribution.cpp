// Desktop attribution: scripted-by-settings conversion data, a stored device id, events to the debug log.
#include "platform/DesktopAttribution.h"

#include "engine/base/Json.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/storage/DataFile.h"
#include "engine/storage/Storage.h"
#include "engine/storage/SaveGame.h"
#include "platform/MainThread.h"
#include "platform/Settings.h"

#include <algorithm>
#include <filesystem>
#include <random>

namespace {

/// A settings value that may be a JSON object or a JSON text; empty when absent or null.
std::string JsonSetting(const char* key) {
    // A JSON object and the same object written as a string in the settings both come back as JSON
    // text, so the caller handles one form.
    const Json& section = Settings::Current().Section("attribution");
    auto it = section.find(key);
    if (it == section.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

}  // namespace

void DesktopAttributionService::Init(const std::string& devKey, const std::string& /*appId*/,
                                     AttributionReceiver receiver) {
    if (devKey.empty()) Log("Init", "no developer key is set; the desktop service answers anyway");
    receiver_ = std::move(receiver);
    initialised_ = true;
}

// Needs Init first. A call made too early returns before started_ is set, so a later Start still
// works; after that, repeated calls do nothing. Both settings are read here, not when the delay
// ends.
void DesktopAttributionService::Start() {
    if (!initialised_) {
        Log("Start", "called before Init; nothing is sent");
        return;
    }
    if (started_) return;
    started_ = true;
    std::string conversion = JsonSetting("conversionData");
    if (conversion.empty()) conversion = R"({"af_status":"Organic"})";
    const std::string appOpen = JsonSetting("appOpenAttribution");
    // Clamped to 0..60 seconds: a setting of 90 waits 60, and -1 becomes 0, which PostAfter
    // delivers from the mailbox.
    const double delay =
        std::clamp(Settings::Current().GetDouble("attribution", "conversionDelaySeconds", 0.5), 0.0, 60.0);
    std::weak_ptr<bool> alive = alive_;
    MainThread::PostAfter(delay, [this, alive, conversion, appOpen] {
        // The pointer expires with the service, so a timer that outlives it returns before
        // touching `this`.
        if (!alive.lock()) return;
        if (receiver_.onConversionDataSuccess) receiver_.onConversionDataSuccess(conversion);
        if (!appOpen.empty() && receiver_.onAppOpenAttribution) receiver_.onAppOpenAttribution(appOpen);
    });
}

std::string DesktopAttributionService::GetDeviceId() {
    std::string id = SaveGame::GetString(kDeviceIdKey);
    // A stored id wins, so the draw below happens once per save store: "desktop-" plus 16 hex
    // digits, 24 characters.
    if (!id.empty()) return id;
    // Not the game's seeded generator: an id must not shift the game's random draws.
    std::random_device rd;
    std::uniform_int_distribution<int> digit(0, 15);
    id = "desktop-";
    for (int i = 0; i < 16; ++i)
        id += "0123456789abcdef"[digit(rd)];
    SaveGame::SetString(kDeviceIdKey, id);
    return id;
}

void DesktopAttributionService::SendEvent(const std::string& name) {
    sentEvents_.push_back(name);
    Log("sendEvent", name);
}

// std::to_string writes six decimals, so a revenue of 0.0123 is logged as 0.012300.
void DesktopAttributionService::LogAdRevenue(const AttributionAdRevenue& revenue) {
    Log("logAdRevenue",
        revenue.monetizationNetwork + " " + std::to_string(revenue.revenue) + " " + revenue.currency);
}

void DesktopAttributionService::Log(const std::string& method, const std::string& text) {
    std::string line = method + ": " + text;
    if (Engine* engine = Engine::Current();
        engine && !engine->config().dataDir.empty() && !engine->storage().inMemory()) {
        // A failure is logged once per run by DataFile; the line stays in this session's log.
        DataFile::AppendLine(std::filesystem::path(engine->config().dataDir) / kLogFile,
                             Clock::UtcNow().ToIsoString() + ' ' + line, kMaxLogBytes);
    }
    if (log_.size() >= 4096) log_.erase(log_.begin(), log_.begin() + 2048);
    log_.push_back(std::move(line));
}
