// Analytics: failures never reach the caller, parameter names and order, and user properties across days.
#include "engine/storage/SaveGame.h"
#include "liveops/AnalyticsEvent.h"
#include "liveops/AnalyticsManager.h"
#include "liveops/FirebaseInitialize.h"
#include "tests/liveops/LiveOpsTestHelpers.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

// Keeps order and repeats, so ElementsAre can check the exact sequence of names.
std::vector<std::string> ParamNames(const RecordedEvent& e) {
    std::vector<std::string> out;
    for (const auto& p : e.params)
        out.push_back(p.name);
    return out;
}

}  // namespace

TEST(Analytics, EveryOperationSwallowsAServiceFailureWithOneErrorLine) {
    HeadlessEngine game;
    auto services = ScriptedServices::Install();
    services.analytics->throwOnCalls = true;
    // Each name is the operation expected in the error line. The wrappers for ads, levels,
    // currency and checkpoints are listed as LogEvent because their failures are reported under
    // that name.
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"LogEvent", [] { AnalyticsManager::LogEvent("Game_Start"); }},
        {"LogEvent", [] { AnalyticsManager::LogEvent("Game_Start", "GameName", "1_RedGreenLight"); }},
        {"LogEvent",
         [] {
             AnalyticsManager::LogEvent("ad_impression", {{"value", 0.5}});
         }},
        {"LogEvent", [] { AnalyticsManager::LogAdsEvent("inters_displayed", "PanelWin_ClaimMore", ""); }},
        {"SetUserProperty", [] { AnalyticsManager::SetUserproperties("level", "1"); }},
        {"LogEvent", [] { AnalyticsManager::LogLevelFailEvent(3, 2); }},
        {"LogEvent", [] { AnalyticsManager::LogEarnVirtualCurrencyEvent("coin", 100, "win"); }},
        {"LogEvent", [] { AnalyticsManager::LogEventCheckPoint("5"); }},
    };
    for (const auto& [operation, call] : calls) {
        // Clearing before each call makes the count of 1 apply to that call alone.
        game.log().Clear();
        EXPECT_NO_THROW(call());
        EXPECT_EQ(game.log().Count(LogLevel::Error), 1);
        EXPECT_TRUE(game.log().Contains(LogLevel::Error, std::string("AnalyticsManager: ") + operation));
        EXPECT_TRUE(game.log().Contains(LogLevel::Error, "scripted analytics failure"));
    }
    // The failing service recorded nothing, so no event slipped through before the throw.
    EXPECT_TRUE(services.analytics->events().empty());
}

TEST(Analytics, AFailingDependencyCheckIsLoggedAndNothingIsRaised) {
    HeadlessEngine game;
    auto services = ScriptedServices::Install();
    // Set before StartLiveOps, so the dependency check itself is what fails.
    services.analytics->throwOnCalls = true;
    bool ready = false;
    Connection c = FirebaseInitialize::OnInitDone.Connect([&] { ready = true; });
    EXPECT_NO_THROW(StartLiveOps());
    // Gives a late signal time to arrive before `ready` is checked.
    game.RunFor(1);
    EXPECT_FALSE(ready);
    EXPECT_TRUE(game.log().Contains(LogLevel::Error, "Could not check the analytics dependencies"));
    // The handler holds a reference to a local and the signal is static, so it must be detached
    // before the test returns.
    c.Disconnect();
}

TEST(Analytics, EventsCarryTheirParametersByNameInOrder) {
    HeadlessEngine game;
    auto services = ScriptedServices::Install();
    AnalyticsManager::LogAdsEvent("rewarded_call_show", "PanelRevive_Accept", "");
    // With an empty placement the event carries no parameters at all, whereas the call above keeps
    // an empty error because its placement is set.
    AnalyticsManager::LogAdsEvent("rewarded_call_show", "", "");
    AnalyticsManager::LogLevelStartEvent(4);
    AnalyticsManager::LogLevelFailEvent(4, 2);
    AnalyticsManager::LogLevelCompleteEvent();
    AnalyticsManager::LogEarnVirtualCurrencyEvent("coin", 150, "PanelWin_ClaimMore");
    AnalyticsManager::LogSpendVirtualCurrencyEvent("coin", 500, "skin_3");
    AnalyticsManager::LogEventCheckPoint("7");

    const auto& e = services.analytics->events();
    // One event for each call above. It is an assertion that stops the test, since the indexing
    // below would otherwise run past the end.
    ASSERT_EQ(e.size(), 8u);
    EXPECT_THAT(ParamNames(e[0]), ElementsAre("placement", "error"));
    EXPECT_EQ(e[0].Param("placement"), "PanelRevive_Accept");
    EXPECT_EQ(e[0].Param("error"), "");
    EXPECT_TRUE(e[1].params.empty());
    EXPECT_EQ(e[2].name, AnalyticsEvent::LEVEL_START);
    EXPECT_EQ(e[2].Param("level"), "4");
    EXPECT_EQ(e[3].name, "level_fail");
    EXPECT_THAT(ParamNames(e[3]), ElementsAre("level", "failcount"));
    EXPECT_EQ(e[4].name, "level_complete");
    EXPECT_TRUE(e[4].params.empty());
    EXPECT_EQ(e[5].name, "earn_virtual_currency");
    EXPECT_THAT(ParamNames(e[5]), ElementsAre("virtualCurrencyName", "value", "source"));
    // Parameter values are compared as text, so the number 150 comes back as "150".
    EXPECT_EQ(e[5].Param("value"), "150");
    EXPECT_EQ(e[6].name, "spend_virtual_currency");
    EXPECT_THAT(ParamNames(e[6]), ElementsAre("virtualCurrencyName", "value", "item_name"));
    // The checkpoint number becomes part of the event name and is not sent as a parameter.
    EXPECT_EQ(e[7].name, "check_point7");
}

TEST(Analytics, UserPropertiesCountPlayDaysByDayOfTheMonth) {
    struct Case {
        const char* name;
        std::vector<DateTime> starts;  // one app start each, UTC (the local offset is zero)
        // The level reported is one above the stored value: 7 gives "8", and nothing stored gives
        // "1".
        int highLevel;                 // stored by the game flow; -1: never stored
        std::string level, retention, daysPlayed;
        // Empty means the key was never written. The property still reads "1" in those cases, so
        // the store and the reported value have to be checked apart.
        std::optional<int> storedDays;  // "days_played" in the store after the last start
    };
    // Retention counts full 24-hour spans since the first start, while days played goes up when
    // the day of the month changes. From the 5th at 10:00 to the 6th at 9:00 is 23 hours, so
    // retention stays 0 but days played is 2. To the 8th at 12:00 is 74 hours, giving 3. The 5th
    // of the next month has the same day number, so neither value moves.
    const Case cases[] = {
        {"first start", {DateTime(2027, 1, 5, 10)}, -1, "1", "0", "1", std::nullopt},
        {"same day", {DateTime(2027, 1, 5, 10), DateTime(2027, 1, 5, 18)}, -1, "1", "0", "1", std::nullopt},
        {"next day", {DateTime(2027, 1, 5, 10), DateTime(2027, 1, 6, 11)}, -1, "1", "1", "2", 2},
        {"next day, under 24 h", {DateTime(2027, 1, 5, 10), DateTime(2027, 1, 6, 9)}, -1, "1", "0", "2", 2},
        {"three start days",
         {DateTime(2027, 1, 5, 10), DateTime(2027, 1, 6, 11), DateTime(2027, 1, 8, 12)},
         -1,
         "1",
         "3",
         "3",
         3},
        {"the 5th of two months",
         {DateTime(2027, 1, 5, 10), DateTime(2027, 2, 5, 12)},
         -1,
         "1",
         "0",
         "1",
         std::nullopt},
        {"highest level stored", {DateTime(2027, 1, 5, 10)}, 7, "8", "0", "1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One folder per case, shared by all its starts, so what one run saves is there for the
        // next and nothing leaks between cases.
        TempDir data;
        std::vector<std::pair<std::string, std::string>> props;
        for (const DateTime& start : c.starts) {
            AppRun run(data.path(), {.startUtc = start});
            // Written before Start so that the start-up code finds it when it sets the level
            // property.
            if (c.highLevel >= 0) SaveGame::SetInt("high_level", c.highLevel);
            run.Start();
            run.RunFor(0.5);
            // Replaced on every start, so after the loop it holds what the last run reported.
            props = run.services.analytics->userProperties();
            EXPECT_EQ(SaveGame::GetDateTime("lastTimePlay").Date(), start.Date());
            // The loop variable refers to the element itself, so comparing addresses picks out the
            // last start even if two dates were equal.
            if (&start == &c.starts.back()) {
                // Asking HasKey first keeps a missing key apart from a stored number.
                EXPECT_EQ(SaveGame::HasKey("days_played")
                              ? std::optional<int>(SaveGame::GetInt("days_played"))
                              : std::nullopt,
                          c.storedDays);
                EXPECT_TRUE(run.log().Contains("SetUserproperties:level-" + c.level));
            }
        }
        // The match is on the whole list in order, so an extra, missing or repeated property fails
        // too.
        EXPECT_THAT(props, ElementsAre(Pair("level", c.level), Pair("retent_type", c.retention),
                                       Pair("days_played", c.daysPlayed)));
    }
}
