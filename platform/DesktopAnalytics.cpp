// Desktop analytics: JSON lines appended to a file, one write per event.
#include "platform/DesktopAnalytics.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/storage/DataFile.h"
#include "engine/storage/Storage.h"
#include "platform/MainThread.h"
#include "platform/Settings.h"


// Turns events and user properties into single lines of JSON, kept in memory and, when a file is
// set, also appended to it. The LogEvent overloads and SetUserProperty start from Stamp, which
// puts in the UTC time, add their own keys and pass the text to Write, which alone touches the
// file and the memory list. DefaultFile works out a path for the constructor; an empty path means
// memory only. ToString names the dependency states and answers "UnavailableOther" for a value
// outside the enum.
const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

namespace {

Json Stamp() {
    Json line = Json::object();
    line["t"] = Clock::UtcNow().ToIsoString();
    return line;
}

}  // namespace

DesktopAnalyticsService::DesktopAnalyticsService(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path DesktopAnalyticsService::DefaultFile() {
    Engine* engine = Engine::Current();
    // A folder the store could not use (it lives in memory) gets no log file either.
    if (!engine || engine->config().dataDir.empty() || engine->storage().inMemory()) return {};
    std::string name = Settings::Current().GetString("analytics", "fileName", "analytics.jsonl");
    // A file name only: the lines stay inside the data folder.
    name = std::filesystem::path(name).filename().string();
    // "logs/a.jsonl" has become "a.jsonl" by now, while "logs/" leaves nothing and takes the
    // default name.
    if (name.empty()) name = "analytics.jsonl";
    return std::filesystem::path(engine->config().dataDir) / name;
}

// The answer is posted, not given inside this call, to keep the interface's promise of a later
// frame. The task holds only `done`, so it does not depend on the service still existing.
void DesktopAnalyticsService::CheckAndFixDependencies(DependencyDone done) {
    MainThread::Post([done = std::move(done)] {
        if (done) done(DependencyStatus::Available);
    });
}

void DesktopAnalyticsService::LogEvent(const std::string& name) {
    Json line = Stamp();
    line["event"] = name;
    // An indent of -1 and the escaping of line breaks inside strings keep the event on one line.
    // The replace handler puts a replacement character for invalid UTF-8, where the default
    // handler would throw.
    Write(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void DesktopAnalyticsService::LogEvent(const std::string& name, const std::string& paramName,
                                       const std::string& paramValue) {
    Json line = Stamp();
    line["event"] = name;
    line["params"] = Json::object();
    line["params"][paramName] = paramValue;
    Write(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void DesktopAnalyticsService::LogEvent(const std::string& name,
                                       const std::vector<AnalyticsParameter>& params) {
    Json line = Stamp();
    line["event"] = name;
    line["params"] = Json::object();
    // A name that occurs twice in `params` keeps its last value, since both write the same key.
    for (const auto& p : params) {
        if (const auto* s = std::get_if<std::string>(&p.value)) {
            line["params"][p.name] = *s;
        } else {
            // A NaN or infinite number comes out as null in the dumped text, as JSON has no form
            // for it.
            line["params"][p.name] = std::get<double>(p.value);
        }
    }
    Write(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void DesktopAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    Json line = Stamp();
    line["userProperty"] = name;
    line["value"] = value;
    Write(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void DesktopAnalyticsService::Write(std::string line) {
    // A failure (full disk, read-only folder) is logged once per run by DataFile; the line stays in memory.
    if (!file_.empty()) DataFile::AppendLine(file_, line, kMaxFileBytes);
    // At 8,192 lines the oldest 4,096 go together, and the new line makes 4,097. Dropping half at
    // a time shifts the rest once per 4,096 lines instead of on every call.
    if (lines_.size() >= kMemoryLines) lines_.erase(lines_.begin(), lines_.begin() + kMemoryLines / 2);
    // The move comes last because the append above still reads the text.
    lines_.push_back(std::move(line));
}
