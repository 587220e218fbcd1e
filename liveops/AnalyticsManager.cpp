// Analytics calls wrapped so a failing service never reaches the game, and the user properties.
#include "liveops/AnalyticsManager.h"

#include "engine/core/Clock.h"
#include "engine/storage/SaveGame.h"
#include "liveops/AnalyticsEvent.h"
#include "liveops/FirebaseInitialize.h"
#include "platform/PlatformServices.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// Sends game events and user properties to the analytics service through one wrapper. The public
// log calls build a name and an ordered parameter list, end in a LogEvent overload, and from there
// reach Guarded, which fetches the service, runs the call and turns an exception into an error
// line. The instance itself only waits for the service's readiness event, then works out level,
// retention and days played from the save store and sends them as properties.
template <class F>
void Guarded(const char* operation, const std::string& subject, F&& call) {
    try {
        // The service is looked up inside the try, so a lookup that throws is logged like a
        // failing call.
        call(PlatformServices::Analytics());
    } catch (const std::exception& e) {
        Debug::LogError("AnalyticsManager: {}({}) failed: {}", operation, subject, e.what());
    } catch (...) {
        Debug::LogError("AnalyticsManager: {}({}) failed with an unknown error", operation, subject);
    }
}

// Levels and fail counts come in as int and widen to double, which holds a 32-bit int exactly.
AnalyticsParameter Number(const char* name, double v) {
    return {name, v};
}
AnalyticsParameter Text(const char* name, const std::string& v) {
    return {name, v};
}

}  // namespace

void AnalyticsManager::OnEnable() {
    if (Instance() != this) return;  // a duplicate, destroyed at the end of the frame
    // The lambda keeps a raw this, so the connection is stored for OnDisable to cut; that also
    // stops a second enable from doubling the handler.
    _connections += FirebaseInitialize::OnInitDone.Connect([this] { SetUserProperties(); });
}

void AnalyticsManager::OnDisable() {
    _connections.DisconnectAll();
}

void AnalyticsManager::LogEvent(const std::string& eventName) {
    // Capturing by reference works because Guarded runs the lambda before it returns.
    Guarded("LogEvent", eventName, [&](AnalyticsService& s) { s.LogEvent(eventName); });
}

void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& paramName,
                                const std::string& paramVal) {
    Guarded("LogEvent", eventName, [&](AnalyticsService& s) { s.LogEvent(eventName, paramName, paramVal); });
}

void AnalyticsManager::LogEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& params) {
    Guarded("LogEvent", eventName, [&](AnalyticsService& s) { s.LogEvent(eventName, params); });
}

// An empty placement also drops the error text: ("x", "", "timeout") sends just "x". With a
// placement, an empty error is still sent as an empty parameter.
void AnalyticsManager::LogAdsEvent(const std::string& eventName, const std::string& placement,
                                   const std::string& error) {
    if (placement.empty()) {
        LogEvent(eventName);
        return;
    }
    LogEvent(eventName, {Text("placement", placement), Text("error", error)});
}

void AnalyticsManager::SetUserproperties(const std::string& nameP, const std::string& valP) {
    // Written outside the guard and before the call, so the line shows the attempt, not that the
    // service accepted it.
    Debug::Log("SetUserproperties:" + nameP + "-" + valP);
    Guarded("SetUserProperty", nameP, [&](AnalyticsService& s) { s.SetUserProperty(nameP, valP); });
}

void AnalyticsManager::LogLevelStartEvent() {
    LogEvent(AnalyticsEvent::LEVEL_START);
}
void AnalyticsManager::LogLevelStartEvent(int level) {
    LogEvent(AnalyticsEvent::LEVEL_START, {Number("level", level)});
}
void AnalyticsManager::LogLevelCompleteEvent() {
    LogEvent(AnalyticsEvent::LEVEL_COMPLETE);
}
void AnalyticsManager::LogLevelCompleteEvent(int level) {
    LogEvent(AnalyticsEvent::LEVEL_COMPLETE, {Number("level", level)});
}
void AnalyticsManager::LogLevelFailEvent() {
    LogEvent(AnalyticsEvent::LEVEL_FAIL);
}
void AnalyticsManager::LogLevelFailEvent(int level) {
    LogEvent(AnalyticsEvent::LEVEL_FAIL, {Number("level", level)});
}
// Same event name as the shorter overloads; only the parameters tell the variants apart.
void AnalyticsManager::LogLevelFailEvent(int level, int failCount) {
    LogEvent(AnalyticsEvent::LEVEL_FAIL, {Number("level", level), Number("failcount", failCount)});
}

void AnalyticsManager::LogEarnVirtualCurrencyEvent(const std::string& virtualCurrencyName, double value,
                                                   const std::string& source) {
    LogEvent(AnalyticsEvent::EARN_VIRTUAL_CURRENCY, {Text("virtualCurrencyName", virtualCurrencyName),
                                                     Number("value", value), Text("source", source)});
}

void AnalyticsManager::LogSpendVirtualCurrencyEvent(const std::string& virtualCurrencyName, double value,
                                                    const std::string& item_name) {
    LogEvent(AnalyticsEvent::SPEND_VIRTUAL_CURRENCY, {Text("virtualCurrencyName", virtualCurrencyName),
                                                      Number("value", value), Text("item_name", item_name)});
}

// The text is appended without a separator, so "3" gives the event "check_point3".
void AnalyticsManager::LogEventCheckPoint(const std::string& checkPoint) {
    LogEvent("check_point" + checkPoint);
}

void AnalyticsManager::SetUserProperties() {
    const DateTime now = Clock::Now();
    // Read before the next line overwrites it. On the first start nothing is stored, so it falls
    // back to now and no day change is seen.
    const DateTime previous = SaveGame::GetDateTime(kLastTimePlay, now);
    SaveGame::SetDateTime(kLastTimePlay, now);
    // Written once and then kept; storing it before the read below makes first equal to now on the
    // first start.
    if (!SaveGame::HasKey(kFirstTimePlay)) SaveGame::SetDateTime(kFirstTimePlay, now);
    const DateTime first = SaveGame::GetDateTime(kFirstTimePlay, now);

    // The default of 1 counts the first day itself; the key is not written until a day change is
    // seen.
    int32_t daysPlayed = SaveGame::GetInt(kDaysPlayed, 1);
    if (previous.Day() != now.Day()) {
        daysPlayed += 1;
        SaveGame::SetInt(kDaysPlayed, daysPlayed);
    }
    int64_t retention = 0;
    if (first.Day() != now.Day()) {
        // A clock set back before the first start would give a negative count.
        retention = std::max<int64_t>(0, static_cast<int64_t>(std::floor((now - first).TotalDays())));
    }
    // Widened to 64 bits before the addition, so the largest stored int cannot overflow. A stored
    // 4 is reported as 5, and a new player as 1.
    const int64_t level = static_cast<int64_t>(SaveGame::GetInt(kHighLevel, 0)) + 1;

    SetUserproperties("level", std::to_string(level));
    SetUserproperties("retent_type", std::to_string(retention));
    SetUserproperties("days_played", std::to_string(daysPlayed));
}
