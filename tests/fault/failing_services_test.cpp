// Services that fail: advertisements that never load, never show or never answer, a remote configuration
// that is down, silent, dripping or talking nonsense, and no network at all. Every level is still played
// to its result by both autopilots and the run ends by itself.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "ads/AdsManager.h"
#include "engine/storage/Storage.h"
#include "platform/DesktopRemoteConfig.h"
#include "platform/Settings.h"
#include "tests/fault/RecessProcess.h"
#include "tests/fault/StallingServer.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ScriptedServices.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLevels = 2;

/// "ads.testAds.<format>" set to `member` for every format.
std::string EveryFormat(const std::string& member) {
    std::string formats;
    for (const char* f : {"interstitial", "rewarded", "banner", "mrec", "native", "appOpen"})
        formats += std::string(formats.empty() ? "" : ", ") + "\"" + f + "\": {" + member + "}";
    return "{" + formats + "}";
}

struct ServiceCase {
    const char* name;
    /// Overlay of the settings ("" for none).
    std::string settings;
    /// --remote-config value ("" for none).
    std::string remoteConfig;
    /// A line the fault leaves in the log, showing it really happened ("" when `stalled` shows it).
    const char* evidence;
    /// A line that must not appear ("" for none).
    const char* absent = "";
    std::vector<std::string> prefix = {};
    /// A server that must have been asked by each run (its answer may still be pending when the run ends).
    const StallingServer* stalled = nullptr;
};

/// Plays kLevels levels with each autopilot on a fresh folder where interstitials are allowed, and checks
/// that each run ends by itself with every level reported.
void ExpectEveryLevelPlayed(const ServiceCase& c) {
    for (const bool good : {true, false}) {
        SCOPED_TRACE(good ? "good autopilot" : "bad autopilot");
        TempDir data;
        // Past the first-session rule that holds interstitials back, so shows are asked for.
        Storage::Open(data.path())->save().SetBool(AdsManager::kIsCanShowInterAds, true);
        std::vector<std::string> args = AutoplayArgs(data.path(), kLevels, good);
        if (!c.settings.empty()) {
            const fs::path file = data.path() / "settings.json";
            std::ofstream(file) << c.settings;
            args.insert(args.end(), {"--settings", file.string()});
        }
        if (!c.remoteConfig.empty()) args.insert(args.end(), {"--remote-config", c.remoteConfig});
        const int asked = c.stalled ? c.stalled->connections() : 0;
        const ProcessEnd end = RunRecess({args, {}, c.prefix});
        EXPECT_EQ(end.Describe(), "status 0") << end.err;
        EXPECT_EQ(end.ResultLines(), kLevels) << end.out;
        if (c.stalled) {
            EXPECT_GT(c.stalled->connections(), asked) << "the game never asked the server";
        }
        if (*c.evidence) {
            EXPECT_NE(end.err.find(c.evidence), std::string::npos) << "the fault did not happen:\n"
                                                                   << end.err;
        }
        if (*c.absent) {
            EXPECT_EQ(end.err.find(c.absent), std::string::npos) << end.err;
        }
    }
}

/// A remote-config file that removes the interstitial capping, so one is asked for after every level.
std::string NoCappingFile(const fs::path& dir) {
    const fs::path file = dir / "no-capping.json";
    std::ofstream(file)
        << R"({"inter_ad_capping_time_user_organic": 0, "inter_ad_capping_time_user_paid": 0})";
    return file.string();
}

TEST(FailingServices, AdvertisementsThatNeverShow) {
    TempDir work;
    const std::string noCapping = NoCappingFile(work.path());
    const ServiceCase cases[] = {
        // The healthy baseline: the same folder and settings do show an interstitial.
        {"all well", "", noCapping, "House ad shown"},
        {"every show fails", R"({"ads": {"testAds": )" + EveryFormat(R"("showFailures": 1000000)") + "}}",
         noCapping, "ad ready, show ad", "House ad shown"},
    };
    for (const ServiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectEveryLevelPlayed(c);
    }
}

TEST(FailingServices, AdvertisementsThatNeverLoadOrNeverAnswer) {
    TempDir work;
    const std::string noCapping = NoCappingFile(work.path());
    const ServiceCase cases[] = {
        {"every load fails", R"({"ads": {"testAds": )" + EveryFormat(R"("fillRate": 0)") + "}}", noCapping,
         "Banner ad failed to load", "ad ready, show ad"},
        // The longest start and answer the settings allow: longer than these runs.
        {"nothing ever answers",
         R"({"ads": {"initSeconds": 60, "testAds": )" + EveryFormat(R"("latencySeconds": 60)") + "}}",
         noCapping, "Load Full Ads", "ad loaded"},
    };
    for (const ServiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectEveryLevelPlayed(c);
    }
}

TEST(FailingServices, ARemoteConfigurationThatIsDownOrSlow) {
    StallingServer silent(StallingServer::Mode::Silent);
    StallingServer dripping(StallingServer::Mode::Dripping);
    ASSERT_FALSE(silent.Url("/").empty());
    ASSERT_FALSE(dripping.Url("/").empty());
    const ServiceCase cases[] = {
        {"server down", "",
         "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/values.json",
         "could not be reached"},
        // Each run may end before its fetch times out; then it ends with the fetch cut off, not waited for.
        {"server silent", "", silent.Url("/values.json"), "", "", {}, &silent},
        {"server dripping its answer", "", dripping.Url("/values.json"), "", "", {}, &dripping},
    };
    for (const ServiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectEveryLevelPlayed(c);
    }
}

TEST(FailingServices, ARemoteConfigurationThatTalksNonsense) {
    LoopbackServer server;
    server.Serve("/garbage", 200, "<html>this is not JSON {{{");
    server.Serve("/broken", 500, "{}");
    server.Serve("/nonsense", 200,
                 R"({"list_level_index": "banana", "inter_ad_capping_time_user_organic": "soon",
                     "time_refresh_banner": -5, "level_show_rate": "{]", "banner_native_size_json": "[[",
                     "IsPassLevelWhenLose": "maybe", "force_update_game_info": "{{", "open_ad_on_off": 17})");
    const ServiceCase cases[] = {
        {"answer not JSON", "", server.Url("/garbage"), "holds no values"},
        {"server error", "", server.Url("/broken"), "answered HTTP 500"},
        {"values of the wrong kind", "", server.Url("/nonsense"), "'list_level_index': the fetched value cannot be used"},
    };
    for (const ServiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectEveryLevelPlayed(c);
    }
}

TEST(FailingServices, NoNetworkAtAll) {
    const std::optional<std::vector<std::string>> offline = NoNetworkPrefix();
    if (!offline) GTEST_SKIP() << "this machine cannot start a process without a network";
    ServiceCase c{"no network", R"({"ads": {"testAds": )" + EveryFormat(R"("fillRate": 0)") + "}}",
                  "http://config.recess-rounds.invalid/values.json", "could not be reached"};
    c.prefix = *offline;
    ExpectEveryLevelPlayed(c);
}

// The settings' timeout bounds the whole remote fetch: a server that keeps sending a byte now and then
// used to hold the fetch, and the join when the service closes, for ever.
TEST(FailingServices, ADrippingServerIsCutOffAtTheTimeoutAndAFetchInFlightEndsWithTheService) {
    HeadlessEngine game;
    StallingServer dripping(StallingServer::Mode::Dripping);
    ASSERT_TRUE(Settings::LoadOverlayText(R"({"remoteConfig": {"timeoutSeconds": 1}})", "test"));
    Settings::SetRemoteConfigSource(dripping.Url("/values.json"));
    auto service = std::make_unique<DesktopRemoteConfigService>();
    std::optional<FetchTaskState> ended;
    service->Fetch(TimeSpan{0}, [&](FetchTaskState s) { ended = s; });
    RunUntilRealtime(
        game.engine(), [&] { return ended.has_value(); }, 60, "the fetch to be cut off");
    EXPECT_EQ(ended, FetchTaskState::Faulted);
    EXPECT_TRUE(game.log().Contains(LogLevel::Error, "no whole answer within 1 s"));

    // A fetch still running when the service goes away is cut off rather than waited for.
    ASSERT_TRUE(Settings::LoadOverlayText(R"({"remoteConfig": {"timeoutSeconds": 30}})", "test"));
    Settings::SetRemoteConfigSource(dripping.Url("/values.json"));
    bool answered = false;
    service->Fetch(TimeSpan{0}, [&](FetchTaskState) { answered = true; });
    RunUntilRealtime(
        game.engine(), [&] { return dripping.connections() == 2; }, 60, "the second fetch to connect");
    service.reset();
    game.RunFrames(5);
    EXPECT_FALSE(answered) << "a closed service must not answer";
}

}  // namespace
