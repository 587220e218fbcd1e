// The game's only path to analytics: events and user properties, with every service failure swallowed.
#pragma once

#include "core/Singleton.h"
#include "engine/base/Event.h"
#include "platform/AnalyticsService.h"

#include <string>
#include <vector>

/// The logging calls are static so any code may call them with or without the "Services" object; each
/// one catches whatever the service throws and writes it to the error log. The instance sets the user
/// properties when the service becomes ready.
class AnalyticsManager : public Singleton<AnalyticsManager> {
public:
    // Keys of the typed save store.
    static constexpr const char* kLastTimePlay = "lastTimePlay";
    static constexpr const char* kFirstTimePlay = "firstTimePlay";
    static constexpr const char* kDaysPlayed = "days_played";
    static constexpr const char* kHighLevel = "high_level";

    static AnalyticsManager* Instance() { return m_Instance; }

    void OnEnable() override;
    void OnDisable() override;

    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const std::string& paramName,
                         const std::string& paramVal);
    /// Parameters (strings or doubles) keep their order.
    static void LogEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& params);
    /// The ad funnel event with "placement" and "error"; without a placement it goes without parameters.
    static void LogAdsEvent(const std::string& eventName, const std::string& placement,
                            const std::string& error);
    /// Logs "SetUserproperties:" + nameP + "-" + valP, then sets the property.
    static void SetUserproperties(const std::string& nameP, const std::string& valP);

    static void LogLevelStartEvent();
    static void LogLevelStartEvent(int level);
    static void LogLevelCompleteEvent();
    static void LogLevelCompleteEvent(int level);
    static void LogLevelFailEvent();
    static void LogLevelFailEvent(int level);
    static void LogLevelFailEvent(int level, int failCount);
    static void LogEarnVirtualCurrencyEvent(const std::string& virtualCurrencyName, double value,
                                            const std::string& source);
    static void LogSpendVirtualCurrencyEvent(const std::string& virtualCurrencyName, double value,
                                             const std::string& item_name);
    /// Event "check_point" + checkPoint, no parameters.
    static void LogEventCheckPoint(const std::string& checkPoint);

    /// "level", "retent_type" and "days_played" from the stored play dates (local calendar days).
    /// Days are compared by day of the month only. The first start records "firstTimePlay"; "high_level"
    /// is written by the game flow. On a start on the same day of the month the stored count is reported.
    void SetUserProperties();

private:
    ConnectionList _connections;
};
