// The analytics service: readiness check, events with ordered parameters, user properties.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

/// The answer of the dependency check; only `Available` means the service may be used.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

const char* ToString(DependencyStatus status);

/// One event parameter: a string or a 64-bit float.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

/// Every call may throw; callers catch and log (the game's `AnalyticsManager` does).
class AnalyticsService {
public:
    using DependencyDone = std::function<void(DependencyStatus)>;

    virtual ~AnalyticsService() = default;

    /// Checks (and tries to fix) what the service needs; `done` runs on the main thread in a later frame.
    virtual void CheckAndFixDependencies(DependencyDone done) = 0;
    /// Touches the default app instance, which a real service creates on first use.
    virtual void TouchDefaultInstance() = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& paramName,
                          const std::string& paramValue) = 0;
    /// Parameters keep their order.
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};
