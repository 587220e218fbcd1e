// Scripted analytics: a recorder with a switch to make every call fail.
#include "platform/ScriptedAnalytics.h"

#include "engine/base/NumberText.h"
#include "platform/MainThread.h"

#include <stdexcept>

// Plays the analytics service from memory: each service call first passes MaybeThrow, then adds to
// a list or counter that a test reads back through the accessors. Only the dependency check gives
// an answer, posted through MainThread instead of called directly. Param scans one recorded event
// in order, so the first of two parameters with the same name wins.
std::optional<std::string> RecordedEvent::Param(const std::string& paramName) const {
    for (const auto& p : params) {
        if (p.name != paramName) continue;
        if (const auto* s = std::get_if<std::string>(&p.value)) return *s;
        return NumberText::Format(std::get<double>(p.value));
    }
    return std::nullopt;
}

// Callers run this before touching any state, so a call that throws is neither recorded nor
// counted.
void ScriptedAnalyticsService::MaybeThrow(const char* call) const {
    if (throwOnCalls) throw std::runtime_error(std::string("scripted analytics failure in ") + call);
}

void ScriptedAnalyticsService::CheckAndFixDependencies(DependencyDone done) {
    MaybeThrow("CheckAndFixDependencies");
    ++dependencyChecks_;
    // With no answer scripted the check is still counted, but done is dropped without being
    // called.
    if (!dependencyAnswer) return;
    // The status is copied now, so changing dependencyAnswer later does not alter an answer
    // already posted.
    MainThread::Post([status = *dependencyAnswer, done = std::move(done)] {
        if (done) done(status);
    });
}

void ScriptedAnalyticsService::TouchDefaultInstance() {
    MaybeThrow("TouchDefaultInstance");
    ++touches_;
}

void ScriptedAnalyticsService::LogEvent(const std::string& name) {
    MaybeThrow("LogEvent");
    events_.push_back({name, {}});
}

void ScriptedAnalyticsService::LogEvent(const std::string& name, const std::string& paramName,
                                        const std::string& paramValue) {
    MaybeThrow("LogEvent");
    events_.push_back({name, {{paramName, paramValue}}});
}

void ScriptedAnalyticsService::LogEvent(const std::string& name,
                                        const std::vector<AnalyticsParameter>& params) {
    MaybeThrow("LogEvent");
    events_.push_back({name, params});
}

void ScriptedAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    MaybeThrow("SetUserProperty");
    userProperties_.emplace_back(name, value);
}

std::vector<std::string> ScriptedAnalyticsService::eventNames() const {
    std::vector<std::string> out;
    for (const auto& e : events_)
        out.push_back(e.name);
    return out;
}
