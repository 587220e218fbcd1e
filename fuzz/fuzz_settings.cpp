// Fuzzes the settings file given with --settings: the overlay, its merge and every reader of its values.
#include "engine/base/Log.h"
#include "fuzz/FuzzHarness.h"
#include "liveops/RemoteVariableInfoSO.h"
#include "platform/Settings.h"

#include <memory>
#include <vector>

namespace {

/// Texts containing this stand for secrets (keys, unit ids): the log must never show them.
constexpr const char* kSecretMarker = "SECRET";

/// Walks with its own stack: a deeply nested overlay must not overflow the harness before the game.
bool AnyKeyHolds(const Json& root, const std::string& marker) {
    std::vector<const Json*> pending{&root};
    while (!pending.empty()) {
        const Json* value = pending.back();
        pending.pop_back();
        if (value->is_object()) {
            for (auto it = value->begin(); it != value->end(); ++it) {
                if (it.key().find(marker) != std::string::npos) return true;
                pending.push_back(&*it);
            }
        } else if (value->is_array()) {
            for (const Json& item : *value)
                pending.push_back(&item);
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::HeadlessEngine();
    // Loaded before any overlay is in force: the authored definitions with the default settings.
    static const std::shared_ptr<RemoteVariableInfoSO> authored = RemoteVariableInfoSO::Load();
    const std::string text = Fuzz::Text(data, size);

    LogCapture log;
    const bool ok = Settings::LoadOverlayText(text, "the settings overlay");
    const Settings& settings = Settings::Current();
    Fuzz::Check(settings.root().is_object(), "the settings in force are an object");
    if (!ok) Fuzz::Check(log.Count(LogLevel::Error) == 1, "a refused overlay gets one error line");

    const double timeout = settings.remoteConfigTimeoutSeconds();
    Fuzz::Check(timeout >= 0.5 && timeout <= 30, "the fetch timeout stays within 0.5..30 s");
    (void)settings.appId();
    (void)settings.attributionDevKey();
    (void)settings.remoteConfigSource();
    (void)settings.GetDouble("attribution", "conversionDelaySeconds", 0.5);
    // The remote-variable defaults the settings may replace, as loading them does (the asset is read once).
    const auto definitions = std::make_shared<RemoteVariableInfoSO>(*authored);
    const Json& remote = settings.Section("remoteConfig");
    if (auto it = remote.find("defaults"); it != remote.end())
        definitions->ApplyDefaultOverrides(*it, "settings \"remoteConfig.defaults\"");
    for (int i = 0; i < kRemoteVariableCount; ++i) {
        const auto variable = static_cast<EnumRemoteVariable>(i);
        const auto type = RemoteVariableInfoSO::TableType(variable);
        const RemoteVariableInfo* info = definitions->Find(ToString(variable));
        Fuzz::Check(!type || (info && info->TypeVariable == *type),
                    "every variable the game reads keeps a definition of its type");
    }

    // Keys are logged by name when they are wrong; values never are.
    const auto parsed = JsonUtil::Parse(text);
    if (!parsed || !AnyKeyHolds(*parsed, kSecretMarker)) {
        for (const LogRecord& r : log.records())
            Fuzz::Check(r.text.find(kSecretMarker) == std::string::npos, "no settings value reaches the log");
    }
    return 0;
}
