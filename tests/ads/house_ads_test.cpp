// The stand-ins: desktop house ads shaped by settings, the headless presenter, the instant stub,
// reachability.
#include "platform/Settings.h"
#include "platform/ads/DesktopMediationAds.h"
#include "tests/ads/AdsTestFixture.h"

namespace {

/// Records a format's notifications with their real time.
struct Watch {
    // Grows together with the list of times, one entry in each per notification, so the same index
    // in both describes the same event.
    std::vector<std::string> seen;
    std::vector<double> at;
    ConnectionList connections;
    // Connects to all notifications of one format. The callbacks keep a pointer to this Watch, so
    // it must stay at the same address and outlive the notifications it listens to.
    void Attach(MediationFormatEvents& e) {
        // A local helper, which is why the callbacks below capture it by value: a reference to it
        // would dangle once Attach returns.
        auto note = [this](const std::string& what) {
            seen.push_back(what);
            at.push_back(Time::realtimeSinceStartup);
        };
        connections += e.onAdLoaded.Connect([note](const MediationAdInfo&) { note("loaded"); });
        // The error message becomes part of the entry, so a test can tell why a load failed, as in
        // "failed:No fill".
        connections += e.onAdLoadFailed.Connect(
            [note](const std::string&, const MediationErrorInfo& err) { note("failed:" + err.message); });
        connections += e.onAdDisplayed.Connect([note](const MediationAdInfo&) { note("displayed"); });
        connections += e.onAdDisplayFailed.Connect(
            [note](const MediationErrorInfo&, const MediationAdInfo&) { note("display failed"); });
        connections += e.onAdHidden.Connect([note](const MediationAdInfo&) { note("hidden"); });
        connections += e.onAdReceivedReward.Connect(
            [note](const MediationReward&, const MediationAdInfo&) { note("reward"); });
        // The amount is written into the entry, so 0.5 is recorded as "paid:0.5" and the order and
        // the revenue are checked in one comparison.
        connections += e.onAdRevenuePaid.Connect(
            [note](const MediationAdInfo& info) { note("paid:" + fmt::format("{}", info.revenue)); });
    }
};

// Loads the settings first, then installs and starts the house ads, so that they run with the
// overlay from the beginning. AdServices owns the service; the returned pointer is only borrowed.
DesktopMediationAds* StartDesktop(HeadlessEngine& game, const std::string& overlay) {
    EXPECT_TRUE(Settings::LoadOverlayText(overlay, "the test's settings"));
    auto* sdk = AdServices::InstallMediation(std::make_unique<DesktopMediationAds>());
    sdk->InitializeSdk();
    // The start takes time (initSeconds in the settings), and a load asked for earlier would mix
    // that wait into the measured latencies. Frames run until it is done, for at most 2 seconds.
    game.RunUntil([&] { return sdk->IsInitialized(); }, 2, "the house ads to start");
    return sdk;
}

}  // namespace

TEST(HouseAds, LoadsFailAsOftenAsTheSettingsSayThenFillAfterTheirLatency) {
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        HeadlessEngine game;
        const std::string key = DesktopMediationAds::SettingsKey(format);
        // The text before the key ends with a quotation mark and the text after it begins with
        // one, so the joined pieces form a quoted JSON name.
        auto* sdk = StartDesktop(game, R"({"ads": {"initSeconds": 0.1, "testAds": {")" + key +
                                           R"(": {"loadFailures": 2, "latencySeconds": 1}}}})");
        Watch watch;
        watch.Attach(sdk->EventsOf(format));
        auto load = [&] {
            if (format == AdFormat::Interstitial)
                sdk->LoadInterstitial("unit");
            else
                sdk->LoadRewarded("unit");
        };
        // With loadFailures set to 2, rounds 0 and 1 fail and round 2 fills. Each round waits
        // until the list has i + 1 entries, so a new load is never asked for while one is still
        // open.
        for (int i = 0; i < 3; ++i) {
            const double asked = Time::realtimeSinceStartup;
            load();
            game.RunUntil([&] { return watch.seen.size() == static_cast<size_t>(i + 1); }, 3,
                          "a load answer");
            // A failure takes the configured latency just as a fill does. The tolerance leaves
            // room for the answer arriving on a frame boundary.
            EXPECT_NEAR(watch.at.back() - asked, 1.0, 0.02);
        }
        EXPECT_EQ(watch.seen, (std::vector<std::string>{"failed:No fill", "failed:No fill", "loaded"}));
        EXPECT_TRUE(format == AdFormat::Interstitial ? sdk->IsInterstitialReady("unit")
                                                     : sdk->IsRewardedReady("unit"));
    }
}

TEST(HouseAds, AZeroFillRateNeverFills) {
    HeadlessEngine game;
    auto* sdk =
        StartDesktop(game, R"({"ads": {"testAds": {"interstitial": {"fillRate": 0, "latencySeconds": 0}}}})");
    Watch watch;
    watch.Attach(sdk->interstitial);
    // Several loads are tried because a single failure would not tell a rate of zero from bad
    // luck. With no latency, two frames are enough for each answer.
    for (int i = 0; i < 4; ++i) {
        sdk->LoadInterstitial("unit");
        game.RunFrames(2);
    }
    EXPECT_EQ(watch.seen, std::vector<std::string>(4, "failed:No fill"));
}

TEST(HouseAds, FullScreenShowsGoToThePresenterAndEndAfterTheirSeconds) {
    HeadlessEngine game;
    auto* sdk = StartDesktop(game, R"({"ads": {"testAds": {
            "interstitial": {"latencySeconds": 0, "revenue": 0.5},
            "rewarded": {"latencySeconds": 0, "revenue": 0.25, "showFailures": 1}},
        "houseAds": {"interstitialSeconds": 2, "rewardedSeconds": 4}}})");
    // Two watches keep the formats apart, so each sequence can be compared whole, without entries
    // of the other in between.
    Watch inter, reward;
    inter.Attach(sdk->interstitial);
    reward.Attach(sdk->rewarded);
    sdk->LoadInterstitial("unit");
    sdk->LoadRewarded("unit");
    game.RunFrames(2);

    const double shownAt = Time::realtimeSinceStartup;
    sdk->ShowInterstitial("unit", "PanelWin_ClaimDefault");
    // Checked before any frame has run, so the presenter must have been reached inside the show
    // call.
    EXPECT_TRUE(game.log().Contains("House ad shown: INTER"));
    // Just past the configured 2 seconds, so the end of the show is included. The next check pins
    // the exact moment.
    game.RunFor(2.1);
    EXPECT_EQ(inter.seen, (std::vector<std::string>{"loaded", "displayed", "paid:0.5", "hidden"}));
    EXPECT_NEAR(inter.at.back() - shownAt, 2.0, 0.02);

    sdk->ShowRewarded("unit", "PanelRevive_Accept");  // the first show fails, as set
    game.RunFrames(2);
    // The failed show is followed by a fresh load before the second attempt, which explains the
    // second "loaded" in the expected list.
    sdk->LoadRewarded("unit");
    game.RunFrames(2);
    // Taken at the second show, because the failed one must not count towards the 4 seconds.
    const double rewardedAt = Time::realtimeSinceStartup;
    sdk->ShowRewarded("unit", "PanelRevive_Accept");
    game.RunFor(4.1);
    // The reward comes before the hidden entry: callers are paid first and told about the close
    // afterwards.
    EXPECT_EQ(reward.seen, (std::vector<std::string>{"loaded", "display failed", "loaded", "displayed",
                                                     "paid:0.25", "reward", "hidden"}));
    EXPECT_NEAR(reward.at.back() - rewardedAt, 4.0, 0.02);
    EXPECT_TRUE(game.log().Contains("House ad shown: REWARDED"));
}

TEST(HouseAds, AMalformedSettingWarnsOnceWithoutItsValueAndTakesTheDefault) {
    HeadlessEngine game;
    auto* sdk = StartDesktop(
        game, R"({"ads": {"testAds": {"interstitial": {"fillRate": "SECRET-lots", "latencySeconds": 0}}}})");
    Watch watch;
    watch.Attach(sdk->interstitial);
    sdk->LoadInterstitial("unit");
    game.RunFrames(2);
    sdk->ShowInterstitial("unit", "x");
    // A second load gives the warning another chance to appear, which is what makes the count of
    // one below meaningful.
    sdk->LoadInterstitial("unit");
    EXPECT_EQ(watch.seen.front(), "loaded") << "the default fill rate 1";
    int warnings = 0;
    // Every record is searched for the value, whatever its level. The counter takes only warnings
    // that name the full path of the setting.
    for (const auto& r : game.log().records()) {
        if (r.level == LogLevel::Warning &&
            r.text.find("ads.testAds.interstitial.fillRate") != std::string::npos)
            ++warnings;
        EXPECT_EQ(r.text.find("SECRET"), std::string::npos) << r.text;
    }
    EXPECT_EQ(warnings, 1);
}

TEST(HouseAds, TheViewsLoadFromSettingsAndPayOncePerLoadWhenShown) {
    HeadlessEngine game;
    auto* sdk =
        StartDesktop(game, R"({"ads": {"testAds": {"banner": {"latencySeconds": 0.5, "revenue": 0.125}}}})");
    Watch watch;
    watch.Attach(sdk->banner);
    sdk->CreateBanner("unit", AdViewPosition::BottomCenter);
    sdk->ShowBanner("unit");  // asked before it loaded: it shows once it has
    // Slightly longer than the 0.5 second latency, so the load has answered and the waiting show
    // has taken effect.
    game.RunFor(0.6);
    // Hiding and showing again without a new load must add no entry: the list below still has one
    // "displayed" and one payment.
    sdk->HideBanner("unit");
    sdk->ShowBanner("unit");
    EXPECT_TRUE(sdk->bannerState().visible);
    EXPECT_EQ(watch.seen, (std::vector<std::string>{"loaded", "displayed", "paid:0.125"}));
}

TEST(HouseAds, ThePolicyRunsEndToEndOnTheDesktopStandIn) {
    HeadlessEngine game;
    ScriptedServices services = ScriptedServices::Install();
    // The unit ids share a word that is easy to search for, so the end of the test can check where
    // they turn up.
    ASSERT_TRUE(Settings::LoadOverlayText(
        R"({"ads": {"units": {"rewarded": "SECRET-REWARDED", "interstitial": "SECRET-INTER", "banner": "SECRET-BANNER"}}})",
        "the test's settings"));
    auto* presenter = AdServices::InstallPresenter(std::make_unique<HeadlessHouseAdPresenter>());
    AdsManager* ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
    game.RunFrames(1);
    ads->Init();
    game.RunFor(2);  // start-up, then the first loads with their 0.5 s latency

    // A CallCounter hands out a callback with fn() and gives the number of calls so far when it is
    // called itself.
    CallCounter reward, close;
    ads->ShowRewarded(reward.fn(), close.fn(), "GetBooster_Speed");
    EXPECT_EQ(presenter->shownCount(), 1);
    // The two waits bracket the end of the watch time: nothing is paid after 4.9 seconds, and both
    // callbacks have run by 5.1 seconds.
    game.RunFor(4.9);
    EXPECT_EQ(reward(), 0) << "the reward comes with the watch time";
    game.RunFor(0.2);
    EXPECT_EQ(reward(), 1);
    EXPECT_EQ(close(), 1);
    // The two halves belong together: the unit id must stay out of the log, and yet it must reach
    // the attribution service below.
    for (const auto& r : game.log().records())
        EXPECT_EQ(r.text.find("SECRET"), std::string::npos) << "a unit id reached the log: " << r.text;
    const auto revenues = services.attribution->revenues();
    ASSERT_FALSE(revenues.empty());
    // Index 2 is ad_unit_name in the parameter order that the revenue tests fix.
    EXPECT_EQ(revenues.back().params[2].second, "SECRET-REWARDED")
        << "the unit id is reported to the services";
}

TEST(HouseAds, TheInstantStubAnswersAtOnce) {
    for (bool grant : {true, false}) {
        HeadlessEngine game;
        ScriptedServices::Install();
        ScriptedMediationAds::InstallInstant(grant);
        AdsManager::SetIsCanShowInterAds(true);
        AdsManager* ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
        game.RunFrames(1);

        CallCounter reward, close, done;
        ads->ShowRewarded(reward.fn(), close.fn(), "PanelWin_ClaimMore");
        // The rewarded show has just closed, so capping may hold this one back. The callback runs
        // on that path as well, so the count is 1 either way.
        ads->ShowInterstitial(done.fn(), "PanelWin_ClaimDefault", false);
        // No frame runs between the requests and these checks, so each callback must have run
        // inside its call. The close is reported with or without a reward.
        EXPECT_EQ(reward(), grant ? 1 : 0);
        EXPECT_EQ(close(), 1);
        EXPECT_EQ(done(), 1);
        // Asked again with no load or frame in between, so the stub has to be ready once more
        // right after a show.
        ads->ShowRewarded(reward.fn(), "PanelWin_ClaimMore");
        EXPECT_EQ(reward(), grant ? 2 : 0) << "always ready";
    }
}

TEST(Reachability, TheSettableServiceAnswersWhatItIsToldAndHeadlessRunsDefaultToIt) {
    HeadlessEngine game;
    auto* settable = dynamic_cast<SettableReachability*>(&AdServices::Reachability());
    // The cast gives null when another kind of service is installed. The test must stop here then,
    // because the pointer is used below.
    ASSERT_NE(settable, nullptr) << "a headless run does not depend on the machine's network";
    EXPECT_TRUE(AdsManager::CheckInternet());
    for (NetworkReachability r :
         {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
          NetworkReachability::ReachableViaLocalAreaNetwork}) {
        settable->value = r;
        EXPECT_EQ(AdServices::Reachability().Current(), r);
        // Either kind of connection counts as internet, mobile data as much as a local network;
        // just NotReachable answers false.
        EXPECT_EQ(AdsManager::CheckInternet(), r != NetworkReachability::NotReachable)
            << NetworkReachabilityName(r);
    }
}
