// An analytics service for tests: records every call, answers the dependency check as told, can throw.
#pragma once

#include "platform/AnalyticsService.h"

#include <optional>
#include <string>
#include <vector>

struct RecordedEvent {
    std::string name;
    std::vector<AnalyticsParameter> params;
    /// The text of a parameter, or nullopt; doubles come back in their shortest form.
    std::optional<std::string> Param(const std::string& paramName) const;
};

class ScriptedAnalyticsService : public AnalyticsService {
public:
    /// The status the dependency check answers; nullopt: it never answers.
    std::optional<DependencyStatus> dependencyAnswer = DependencyStatus::Available;
    /// Every call after this is set throws std::runtime_error (the dependency check included).
    bool throwOnCalls = false;

    void CheckAndFixDependencies(DependencyDone done) override;
    void TouchDefaultInstance() override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& paramName,
                  const std::string& paramValue) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    const std::vector<RecordedEvent>& events() const { return events_; }
    /// Names of the events logged, in order.
    std::vector<std::string> eventNames() const;
    /// (name, value) in the order set.
    const std::vector<std::pair<std::string, std::string>>& userProperties() const { return userProperties_; }
    int dependencyChecks() const { return dependencyChecks_; }
    int defaultInstanceTouches() const { return touches_; }
    void Clear() {
        events_.clear();
        userProperties_.clear();
    }

private:
    void MaybeThrow(const char* call) const;

    std::vector<RecordedEvent> events_;
    std::vector<std::pair<std::string, std::string>> userProperties_;
    int dependencyChecks_ = 0;
    int touches_ = 0;
};
