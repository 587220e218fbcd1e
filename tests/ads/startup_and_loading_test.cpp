// Start-up order of the mediation formats, load retries with their doubling delays, and re-initialisation.
#include "ads/AdsStartup.h"
#include "platform/ads/ScriptedDirectAds.h"
#include "engine/core/Camera.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "liveops/Bootstrapper3rd.h"
#include "tests/ads/AdsTestFixture.h"
#include "tests/support/TempDir.h"

using Load = ScriptedMediationAds::LoadAnswer;
using RV = EnumRemoteVariable;

// Covers the whole start in one run: the interstitial at 0 s, the rewarded advertisement at 0.5 s,
// and both banner formats created within the first second.
TEST(AdsStartup, TheInitialisedNotificationStartsAttributionAndEachFormatOnItsDelay) {
    // The SDK is left unstarted so that the MREC unit id can be set before the format that uses it
    // is created.
    AdsFixture f({.startSdk = false});
    SetRemote(RV::MAX_MREC_AD_UNIT_ID, std::string("mrec-unit"));
    EXPECT_EQ(f.sdk->userId(), "scripted-device-id") << "the attribution device id, set at creation";

    f.ads->Init();
    // A second Init while the first is still pending must not send another request.
    f.ads->Init();
    EXPECT_EQ(f.sdk->initializeRequests(), 1);
    f.game.RunUntil([&] { return f.sdk->IsInitialized(); }, 2, "the mediation SDK to start");
    // Taken as soon as the SDK reports itself ready, as the zero point for the delays. The
    // interstitial is requested at that same clock time, hence its tiny tolerance.
    const double startedAt = Time::realtimeSinceStartup;
    f.game.RunFor(1);

    EXPECT_TRUE(f.game.log().Contains("Mediation SDK initialized"));
    EXPECT_EQ(f.services.attribution->startCount(), 1);
    ASSERT_EQ(f.sdk->interstitialScript.loadTimes.size(), 1u);
    EXPECT_NEAR(f.sdk->interstitialScript.loadTimes[0], startedAt, 1e-6) << "the interstitial loads at once";
    ASSERT_EQ(f.sdk->rewardedScript.loadTimes.size(), 1u);
    // The tolerance of 0.02 s is a little more than one frame at 60 per second, since a delay can
    // only end on a frame.
    EXPECT_NEAR(f.sdk->rewardedScript.loadTimes[0] - startedAt, 0.5, 0.02);

    const auto& banner = f.sdk->bannerScript;
    EXPECT_EQ(banner.createCount, 1);
    EXPECT_EQ(banner.position, AdViewPosition::BottomCenter);
    EXPECT_EQ(banner.extras, (std::map<std::string, std::string>{{"adaptive_banner", "false"}}));
    EXPECT_EQ(banner.width, static_cast<float>(Screen::width));
    EXPECT_FALSE(banner.visible) << "not shown on load unless asked";
    EXPECT_EQ(f.sdk->mrecScript.adUnitId, "mrec-unit");
    EXPECT_EQ(f.sdk->mrecScript.position, AdViewPosition::Centered);
    EXPECT_TRUE(f.ads->IsMrecLoaded());
}

TEST(AdsStartup, OnlyTheFormatsInTypeAdsStart) {
    AdsFixture f({.startSdk = false});
    // The formats are combined as bit flags. They have to be set before StartSdk, because each
    // format starts when the SDK reports that it is ready.
    f.ads->_typeAds = AdsManager::TypeAds::Inters | AdsManager::TypeAds::AOA;
    f.StartSdk();
    EXPECT_EQ(f.sdk->interstitialScript.loadTimes.size(), 1u);
    EXPECT_TRUE(f.sdk->rewardedScript.loadTimes.empty());
    EXPECT_EQ(f.sdk->bannerScript.createCount, 0);
    EXPECT_EQ(f.sdk->mrecScript.createCount, 0);
}

TEST(AdsStartup, LoadsWaitForTheSdkAndSkipAReadyInterstitial) {
    AdsFixture f({.startSdk = false});
    // A request made before the SDK is ready is logged but not sent, and it is not kept for later
    // either: after the start and one more LoadInterstitial the total is still one.
    f.ads->LoadInterstitial();
    f.ads->LoadRewarded();
    EXPECT_TRUE(f.sdk->interstitialScript.loadTimes.empty());
    EXPECT_TRUE(f.sdk->rewardedScript.loadTimes.empty());
    EXPECT_TRUE(f.game.log().Contains("Load Full Ads"));

    f.StartSdk();
    // The start has already filled the interstitial, so this call finds it ready and only logs.
    f.ads->LoadInterstitial();
    EXPECT_EQ(f.sdk->interstitialScript.loadTimes.size(), 1u);
    EXPECT_TRUE(f.game.log().Contains("Load Full Ads - AdsIsReady - Not Load"));
}

// Runs the same script for both formats, each with its own retry counter.
TEST(AdsLoading, ConsecutiveFailuresRetryAfterDoublingDelaysCappedAt64Seconds) {
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        AdsFixture f({.startSdk = false});
        auto& script = f.sdk->Script(format);
        // Set before the start so that the very first load fails and the chain begins at 2 s.
        script.defaultLoadAnswer = Load::Fail;
        f.StartSdk();
        // Eight loads have seven gaps between them, 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 s, which
        // fits within the limit of 200 s.
        f.game.RunUntil([&] { return script.loadTimes.size() >= 8; }, 200, "eight load attempts");
        const double frame = 1.0 / 60.0;  // a failure arrives in the frame after its request
        const double expected[] = {2, 4, 8, 16, 32, 64, 64};
        for (size_t i = 0; i < 7; ++i)
            EXPECT_NEAR(script.loadTimes[i + 1] - script.loadTimes[i], expected[i] + frame, 0.02)
                << AdFormatName(format) << " gap after failure " << i + 1;
        const int32_t attempts = format == AdFormat::Interstitial ? f.ads->interstitialRetryAttempt()
                                                                  : f.ads->rewardedRetryAttempt();
        // The wait ended at the eighth request, whose answer arrives a frame later, so seven
        // failures have been counted so far.
        EXPECT_EQ(attempts, 7);

        script.defaultLoadAnswer = Load::Fill;
        // 65 s is longer than the longest delay, so a further attempt falls inside this run even
        // if the eighth request still fails.
        f.game.RunFor(65);
        EXPECT_EQ(format == AdFormat::Interstitial ? f.ads->interstitialRetryAttempt()
                                                   : f.ads->rewardedRetryAttempt(),
                  0)
            << "a fill resets the counter";
    }
}

TEST(AdsLoading, ARequestWhileARetryWaitsLoadsOnceAndKeepsOneChain) {
    AdsFixture f({.startSdk = false});
    auto& script = f.sdk->interstitialScript;
    script.defaultLoadAnswer = Load::Fail;
    f.StartSdk();  // first failure: a retry waits 2 s
    // Counted after the start, so the first failed load is already included and only later
    // requests add to it.
    const size_t before = script.loadTimes.size();
    f.ads->ShowInterstitial([] {}, "PanelWin_ClaimDefault", false);  // not ready: asks for a load now
    f.ads->ShowInterstitial([] {}, "PanelWin_ClaimDefault", false);  // that load is still in flight
    EXPECT_EQ(script.loadTimes.size(), before + 1);
    // The forced load fails within a frame and counts as the second failure. The next attempts
    // come at about 4, 12 and 28 s and the one after at 60 s, so 40 s sees three of them on top of
    // the forced load.
    f.game.RunFor(40);
    // One chain: 4, 8, 16 s after the forced load's failure (a second chain would double the count).
    EXPECT_LE(script.loadTimes.size(), before + 4);
}

TEST(AdsStartup, TryToReInitRestartsOnlyARequestedStartWhenConnected) {
    struct Case {
        bool initCalled;
        NetworkReachability network;
        int requests;
    };
    // The count includes the request made by Init itself. Without Init there is nothing to
    // restart, without a network the first request stays the only one, and with both a second one
    // follows.
    const Case cases[] = {
        {false, NetworkReachability::ReachableViaLocalAreaNetwork, 0},
        {true, NetworkReachability::NotReachable, 1},
        {true, NetworkReachability::ReachableViaCarrierDataNetwork, 2},
    };
    for (const Case& c : cases) {
        AdsFixture f({.startSdk = false});
        // Leaves the SDK uninitialised after Init, the one state in which a restart is due.
        f.sdk->initializeOnRequest = false;  // the start never comes through
        f.network->value = c.network;
        if (c.initCalled) f.ads->Init();
        f.ads->TryToReInit();
        EXPECT_EQ(f.sdk->initializeRequests(), c.requests) << NetworkReachabilityName(c.network);
        EXPECT_EQ(AdsManager::CheckInternet(), c.network != NetworkReachability::NotReachable);
    }
    AdsFixture started;
    started.ads->TryToReInit();
    EXPECT_EQ(started.sdk->initializeRequests(), 1) << "an initialised SDK is left alone";
}

TEST(AdsStartup, CountOpenGameGrowsByOnePerStartOfTheApp) {
    // Lives outside the loop, so the three runs share one data folder. Each AppRun ends with its
    // pass, and the count can reach the next one only through what was saved there.
    TempDir data;
    for (int run = 1; run <= 3; ++run) {
        AppRun app(data.path());
        AdServices::InstallMediation(std::make_unique<ScriptedMediationAds>());
        GameObject::Create("Ads")->AddComponent<AdsManager>();
        app.RunFrames(2);
        EXPECT_EQ(AdsManager::CountOpenGame(), run);
        // A new run starts with a closing time far in the past, not with one left over from the
        // run before.
        EXPECT_LT(AdsManager::Instance()->timeCloseAds(), -998);
    }
}

TEST(AdsStartup, TheServicesObjectCarriesTheManagersAndTheStartupStartsBothSdksOnce) {
    HeadlessEngine game;
    // The remote fetch succeeds with no values, so the start runs on the defaults.
    ScriptedServices::Install().remoteConfig->fallback = ScriptedFetch::Success({});
    auto* sdk = AdServices::InstallMediation(std::make_unique<ScriptedMediationAds>());
    auto* direct = AdServices::InstallDirect(std::make_unique<ScriptedDirectAds>());
    auto* consent = AdServices::InstallConsent(std::make_unique<ScriptedConsent>());
    consent->canRequestAds = true;
    ads::RegisterStartup();
    // Registering twice must not double anything; the single AdsManager and the single request to
    // each SDK below depend on it.
    ads::RegisterStartup();
    GameObject* services = StartLiveOps();
    ASSERT_NE(services, nullptr);
    game.RunFrames(3);
    // The consent form is answered only after the first frames. The direct SDK's request count is
    // read afterwards and must still be one.
    consent->AnswerGather();
    game.RunFrames(3);

    std::vector<std::string> order;
    for (const auto& c : services->components())
        if (!dynamic_cast<Transform*>(c.get())) order.push_back(c->TypeName());
    // Guards the step back by six from the end, which would be undefined on a shorter list. Only
    // the last six are compared, so other components may come before them.
    ASSERT_GE(order.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(order.end() - 6, order.end()),
              (std::vector<std::string>{"AdsManager", "AdmobManager", "AdmobAOAManager",
                                        "GoogleMobileAdsController", "NativeBannerController",
                                        "MrecBannerController"}));
    EXPECT_EQ(FindObjectsOfType<AdsManager>().size(), 1u);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(sdk->IsInitialized());
    EXPECT_EQ(sdk->initializeRequests(), 1);
    EXPECT_EQ(direct->initializeRequests, 1);
    EXPECT_EQ(direct->appOpen.loadTimes.size(), 1u) << "the app-open advertisement loads once started";
    // The double registration and the whole start must also pass without a warning in the log.
    EXPECT_EQ(game.log().Count(LogLevel::Warning), 0);
}
