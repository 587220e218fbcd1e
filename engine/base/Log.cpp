// The debug log: spdlog on standard error plus in-process captures for tests.
#include "engine/base/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace {

// Passes each log line to every live LogCapture, then to standard error if echo is on and the
// level is high enough. Both paths share one LogState, built by State() on first use. A capture
// adds its own address to that state when constructed and takes it out when destroyed, so Write
// reaches only live captures.
struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    std::vector<LogCapture*> captures;
    LogLevel echoLevel = LogLevel::Info;
    bool echo = true;

    LogState() {
        // spdlog registers loggers by name and throws on a duplicate, so this must run once per
        // process; the static in State() ensures that.
        logger = spdlog::stderr_color_mt("recess");
        logger->set_pattern("[%l] %v");
    }
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Debug::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    for (LogCapture* c : s.captures)
        c->records_.push_back({level, std::string(text)});
    if (!s.echo || level < s.echoLevel) return;
    switch (level) {
        case LogLevel::Info:
            // The text goes in as an argument, not as the format, so braces in it print unchanged.
            s.logger->info("{}", text);
            break;
        case LogLevel::Warning:
            s.logger->warn("{}", text);
            break;
        case LogLevel::Error:
            s.logger->error("{}", text);
            break;
    }
}

void Debug::SetEchoLevel(LogLevel level) {
    State().echoLevel = level;
}
void Debug::SetEcho(bool on) {
    State().echo = on;
}

LogCapture::LogCapture() {
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    auto& c = State().captures;
    // Removal is by address, so captures may end in any order.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(records_.begin(), records_.end(), [&](const LogRecord& r) {
        return r.level == level && r.text.find(text) != std::string::npos;
    });
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(records_.begin(), records_.end(),
                       [&](const LogRecord& r) { return r.text.find(text) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                          [&](const LogRecord& r) { return r.level == level; }));
}
