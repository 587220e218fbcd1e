// Remote configuration through the services stack: stored values, one fetch per run, every way it ends.
#include "engine/core/GameObject.h"
#include "engine/storage/SaveGame.h"
#include "liveops/FirebaseInitialize.h"
#include "liveops/RemoteConfigControl.h"
#include "platform/DesktopRemoteConfig.h"
#include "platform/PlatformServices.h"
#include "platform/Settings.h"
#include "tests/liveops/LiveOpsTestHelpers.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using V = EnumRemoteVariable;

namespace {

/// Counts `OnFetchDone` raises while alive.
struct FetchDoneCounter {
    int count = 0;
    // Members are initialised in order, so `count` is 0 before the handler can run. The handler
    // keeps `this`, so the counter must stay where it was created, and the destructor has to
    // disconnect it before the object goes.
    Connection connection = RemoteConfigControl::OnFetchDone.Connect([this] { ++count; });
    ~FetchDoneCounter() { connection.Disconnect(); }
};

// Counts keys that exist, whatever their value. A default that was merely read leaves no key, so
// this tells reading a variable from storing it.
int StoredRemoteKeys() {
    int n = 0;
    for (int i = 0; i < kRemoteVariableCount; ++i)
        n += SaveGame::HasKey("RemoteVariable_" + std::string(ToString(static_cast<V>(i)))) ? 1 : 0;
    return n;
}

}  // namespace

/// These tests count every stored variable. The game's check of a fetched level list (linked in with the
/// game's core) refuses any list in a process without mini-game scenes, so they run without it.
void WithoutLevelListCheck() {
    // Has to run before the fetch is answered. The tests that expect all 40 keys after a
    // successful fetch call it first, since a refused list would leave the count short.
    RemoteConfigControl::SetValueCheck(EnumRemoteVariable::list_level_index, nullptr);
}

TEST(RemoteConfig, AFirstStartOfflineReadsTheDefinitionDefaultsAndStoresNothing) {
    TempDir data;
    AppRun run(data.path());
    // Connected before `Start`, so that no raise can be missed.
    FetchDoneCounter fetched;
    // No answer has been scripted, and the fetch then ends as an error. That is how these tests
    // play an offline start.
    run.Start();
    run.RunFor(1);

    EXPECT_TRUE(RemoteConfigControl::GetBool(V::open_ad_on_off));
    EXPECT_EQ(RemoteConfigControl::GetLong(V::open_ad_capping_time), 60);
    EXPECT_EQ(RemoteConfigControl::GetString(V::MEDIA_SOURCE_NON_ORGANIC), "[]");
    EXPECT_EQ(std::get<std::string>(RemoteConfigControl::GetValue(V::list_level_index)),
              "[2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20]");
    // The four reads above returned defaults without writing them. A stored default would look
    // like a fetched value at the next start.
    EXPECT_EQ(StoredRemoteKeys(), 0);
    EXPECT_EQ(fetched.count, 0);
    EXPECT_TRUE(LinesInOrder(run.log(), {"RemoteConfig configured and ready!", "Fetching data...",
                                         "Fetch encountered an error.", "Fetch failed for unknown reason"}));

    // The defaults were handed over, typed as the definitions say, and fetched with no cache time.
    const auto& handed = run.services.remoteConfig->defaultsText();
    // The same 40 that `StoredRemoteKeys` reports after a successful fetch: one entry for every
    // variable.
    EXPECT_EQ(handed.size(), 40u);
    EXPECT_EQ(handed.at("open_ad_capping_time"), "60");
    EXPECT_EQ(handed.at("open_ad_on_off"), "true");
    EXPECT_EQ(run.services.remoteConfig->lastCacheExpiration(), TimeSpan{0});
    EXPECT_EQ(run.services.remoteConfig->fetchCount(), 1);
}

TEST(RemoteConfig, ASuccessfulFetchStoresEveryValueAndALaterOfflineStartKeepsThem) {
    WithoutLevelListCheck();
    TempDir data;
    {
        AppRun run(data.path());
        run.services.remoteConfig->Answer(ScriptedFetch::Success({{"open_ad_capping_time", "90"},
                                                                  {"IsUseNewBoss", "true"},
                                                                  {"MEDIA_SOURCE_NON_ORGANIC", R"(["a"])"}}));
        FetchDoneCounter fetched;
        run.Start();
        // `Start` alone does not apply the answer. Until frames have run, the read still gives the
        // default.
        EXPECT_FALSE(RemoteConfigControl::GetBool(V::IsUseNewBoss));
        run.RunFor(1);

        EXPECT_EQ(fetched.count, 1);
        EXPECT_TRUE(RemoteConfigControl::GetBool(V::IsUseNewBoss)) << "a refresh is seen at the next read";
        EXPECT_EQ(SaveGame::GetLong("RemoteVariable_open_ad_capping_time", -1), 90);
        // A key the server lacks takes the in-app default, and that default is stored.
        EXPECT_EQ(SaveGame::GetLong("RemoteVariable_inter_ad_capping_time_user_organic", -1), 45);
        // The server sent 3 values and the other 37 were filled in from the defaults, which makes
        // 40 stored keys.
        EXPECT_EQ(StoredRemoteKeys(), 40);
        EXPECT_TRUE(LinesInOrder(
            run.log(),
            {"Fetching data...", "Fetch completed successfully!",
             "Remote data loaded and ready (last fetch time 2027-01-01T00:00:00", "RefreshProperties"}));
    }
    // The first run has ended with its scope. This one has no scripted answer, so its fetch fails
    // and the values can come from the store alone.
    AppRun again(data.path());
    FetchDoneCounter fetched;
    again.Start();
    // Read before any frame has run, so the failing fetch cannot have played a part yet.
    EXPECT_EQ(RemoteConfigControl::GetLong(V::open_ad_capping_time), 90) << "loaded at creation";
    again.RunFor(1);
    EXPECT_EQ(fetched.count, 0);
    EXPECT_EQ(RemoteConfigControl::GetLong(V::open_ad_capping_time), 90);
    EXPECT_TRUE(RemoteConfigControl::GetBool(V::IsUseNewBoss));
    EXPECT_EQ(RemoteConfigControl::GetString(V::MEDIA_SOURCE_NON_ORGANIC), R"(["a"])");
}

TEST(RemoteConfig, AReadBeforeAndAfterARefreshGivesTheStoredThenTheFetchedValue) {
    TempDir data;
    {
        AppRun run(data.path());
        run.services.remoteConfig->Answer(ScriptedFetch::Success({{"IsUseNewBoss", "true"}}));
        run.Start();
        run.RunFor(1);
    }
    AppRun run(data.path());
    run.services.remoteConfig->Answer(ScriptedFetch::Success({{"IsUseNewBoss", "false"}}));
    run.Start();
    // The stored `true` of the first run is in force until the new answer arrives; a read must not
    // wait for the fetch.
    EXPECT_TRUE(RemoteConfigControl::GetBool(V::IsUseNewBoss));
    run.RunUntil([] { return !RemoteConfigControl::GetBool(V::IsUseNewBoss); }, 2, "the fetched value");
    // The fallback is `true`, so a `false` here proves that the fetched value was written and not
    // just held in memory.
    EXPECT_FALSE(SaveGame::GetBool("RemoteVariable_IsUseNewBoss", true));
}

TEST(RemoteConfig, EveryUnsuccessfulEndLogsItsLinesAndLeavesEveryValueAlone) {
    struct Case {
        const char* name;
        ScriptedFetch answer;
        std::vector<std::string> lines;
    };
    // A pending end logs the success line first and still applies nothing, so that line alone is
    // no sign of new values. The fetch that never answers stops after its first line.
    const Case cases[] = {
        {"throttled",
         ScriptedFetch::Throttled(DateTime(2027, 1, 1, 1, 30, 0)),
         {"Fetch encountered an error.", "Fetch throttled until 2027-01-01T01:30:00"}},
        {"error", ScriptedFetch::Error(), {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
        {"cancelled", ScriptedFetch::Cancelled(), {"Fetch canceled."}},
        {"pending",
         ScriptedFetch::Pending(),
         {"Fetch completed successfully!", "Latest Fetch call still pending."}},
        {"never answers", ScriptedFetch::Never(), {"Fetching data..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        AppRun run(data.path());
        run.services.remoteConfig->Answer(c.answer);
        FetchDoneCounter fetched;
        run.Start();
        run.RunFor(2);
        EXPECT_TRUE(LinesInOrder(run.log(), c.lines));
        // `LinesInOrder` looks for the expected lines, so these two checks are needed to rule out
        // the lines of a successful refresh.
        EXPECT_FALSE(run.log().Contains("RefreshProperties"));
        EXPECT_FALSE(run.log().Contains("Remote data loaded"));
        EXPECT_EQ(fetched.count, 0);
        EXPECT_EQ(StoredRemoteKeys(), 0);
        // Activation belongs to the successful path. An unsuccessful end that activated anything
        // could change values that must stay as they are.
        EXPECT_EQ(run.services.remoteConfig->activateCount(), 0);
        EXPECT_EQ(run.services.remoteConfig->fetchCount(), 1) << "no retry";
        EXPECT_EQ(RemoteConfigControl::GetLong(V::open_ad_capping_time), 60);
    }
}

TEST(RemoteConfig, WithoutTheServiceReadyNothingIsFetched) {
    TempDir data;
    AppRun run(data.path());
    // Must be set before `Start`, which is when the dependency check is made.
    run.services.analytics->dependencyAnswer = DependencyStatus::UnavailableUpdateRequired;
    bool ready = false;
    Connection c = FirebaseInitialize::OnInitDone.Connect([&] { ready = true; });
    run.Start();
    run.RunFor(2);
    EXPECT_FALSE(ready);
    EXPECT_TRUE(run.log().Contains(LogLevel::Error, "UnavailableUpdateRequired"));
    // The failed check stops the chain before its first step: not even the defaults are handed
    // over. Reads still work, because the definitions supply the value.
    EXPECT_EQ(run.services.remoteConfig->setDefaultsCount(), 0);
    EXPECT_EQ(run.services.remoteConfig->fetchCount(), 0);
    EXPECT_EQ(run.services.analytics->dependencyChecks(), 1) << "never retried";
    EXPECT_EQ(RemoteConfigControl::GetLong(V::open_ad_capping_time), 60);
    // The handler refers to the local `ready`, so it must be disconnected before the test returns.
    c.Disconnect();
}

TEST(RemoteConfig, OneFetchPerRunEvenIfAskedAgain) {
    TempDir data;
    AppRun run(data.path());
    // An empty success is still a success: the server sends no value, and the done event is raised
    // once all the same.
    run.services.remoteConfig->Answer(ScriptedFetch::Success({}));
    FetchDoneCounter fetched;
    run.Start();
    run.RunFor(1);
    // Asks again in two ways, directly and by raising the event that the service's readiness
    // raises. Neither may lead to a second fetch or a second done event.
    RemoteConfigControl::Instance()->FetchDataAsync();
    FirebaseInitialize::OnInitDone.Invoke();
    run.RunFor(1);
    EXPECT_EQ(run.services.remoteConfig->fetchCount(), 1);
    EXPECT_EQ(fetched.count, 1);
}

TEST(RemoteConfig, AStoredValueOfTheWrongTypeReadsAsTheDefinitionDefault) {
    TempDir data;
    AppRun run(data.path());
    // Puts text where a whole number belongs, before anything has loaded. The read falls back to
    // 60, and the warning names the key so that the bad entry can be found.
    SaveGame::SetString("RemoteVariable_open_ad_capping_time", "ninety");
    run.Start();
    EXPECT_EQ(RemoteConfigControl::GetLong(V::open_ad_capping_time), 60);
    EXPECT_TRUE(run.log().Contains(LogLevel::Warning, "RemoteVariable_open_ad_capping_time"));
}

TEST(RemoteConfig, ReadsWithoutTheServicesObjectComeFromTheStoreAndTypeMismatchesLogOnce) {
    // Just the engine, without the services of an `AppRun`. The static reads therefore have no
    // instance to ask and go to the store or the definitions.
    HeadlessEngine game;
    EXPECT_EQ(RemoteConfigControl::Instance(), nullptr);
    EXPECT_EQ(RemoteConfigControl::GetLong(V::open_ad_capping_time), 60);
    SaveGame::SetLong("RemoteVariable_open_ad_capping_time", 75);
    // The first read returned the default 60 and this one returns 75, so the earlier result was
    // not remembered.
    EXPECT_EQ(RemoteConfigControl::GetLong(V::open_ad_capping_time), 75);

    // Clears the log so that the count below covers the two mismatched reads and nothing earlier.
    game.log().Clear();
    // Asking for a switch where the definition has a number gives the caller's fallback, here
    // `true`. The second identical read returns the same but adds no error line.
    EXPECT_TRUE(RemoteConfigControl::GetBool(V::open_ad_capping_time, true));
    EXPECT_TRUE(RemoteConfigControl::GetBool(V::open_ad_capping_time, true));
    EXPECT_EQ(game.log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(game.log().Contains(LogLevel::Error, "'open_ad_capping_time' is not a switch"));
}

TEST(RemoteConfig, FetchesOverHttpFromALoopbackServerOrFailsCleanlyWhenUnreachable) {
    WithoutLevelListCheck();
    for (bool reachable : {true, false}) {
        SCOPED_TRACE(reachable ? "reachable" : "unreachable");
        TempDir data;
        LoopbackServer server;
        // The body uses a plain JSON number and boolean, where the scripted answers above use text
        // for both.
        server.Serve("/remote", 200, R"({"open_ad_capping_time": 120, "IsPassLevelWhenLose": true})");
        AppRun run(data.path());
        // Replaces the scripted service before `Start`, and the address is set before it as well,
        // so that the one fetch of the run goes over HTTP.
        PlatformServices::InstallRemoteConfig(std::make_unique<DesktopRemoteConfigService>());
        Settings::SetRemoteConfigSource(
            reachable ? server.Url("/remote")
                      : "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/remote");
        FetchDoneCounter fetched;
        run.Start();
        const char* last = reachable ? "RefreshProperties" : "Fetch failed for unknown reason";
        // The answer comes through a real socket, so the wait is measured in real time. It ends
        // with the last line the chosen path logs, or after 15 seconds.
        RunUntilRealtime(
            run.engine(), [&] { return run.log().Contains(last); }, 15, last);
        EXPECT_EQ(fetched.count, reachable ? 1 : 0);
        EXPECT_EQ(RemoteConfigControl::GetLong(V::open_ad_capping_time), reachable ? 120 : 60);
        // The default is `false` and the server sends `true`, so the expected value is the same as
        // `reachable`.
        EXPECT_EQ(RemoteConfigControl::GetBool(V::IsPassLevelWhenLose), reachable);
        EXPECT_EQ(StoredRemoteKeys(), reachable ? 40 : 0);
    }
}
