// The direct SDK's back-fill, app-open advertisement, collapsible banner cycle and revenue reports.
#include "ads/BannerAdsLoader.h"
#include "engine/core/Clock.h"
#include "platform/ScriptedAnalytics.h"
#include <algorithm>
#include "liveops/AttributionManager.h"
#include "tests/ads/DirectSdkFixture.h"

using RV = EnumRemoteVariable;
using DLoad = ScriptedDirectAds::LoadAnswer;
using DShow = ScriptedDirectAds::ShowAnswer;

namespace {

/// The back-fill interstitial's funnel steps sent to analytics, in order.
std::vector<std::string> IntersSteps(const ScriptedAnalyticsService& analytics) {
    std::vector<std::string> out;
    // `rfind` with position 0 can match only at the start, so this is a prefix test:
    // "inters_image_displayed" passes, "ad_inters_" would not.
    for (const auto& e : analytics.events())
        if (e.name.rfind("inters_", 0) == 0) out.push_back(e.name);
    return out;
}

/// The mediation SDK has nothing for the policy to show, so every request goes to the back-fill.
void EmptyMediation(DirectSdkFixture& f) {
    // Clearing `ready` removes what is already loaded, and silent loads never answer, so mediation
    // cannot become ready again in the middle of a test.
    for (auto* s : {&f.sdk->interstitialScript, &f.sdk->rewardedScript}) {
        s->ready = false;
        s->defaultLoadAnswer = ScriptedMediationAds::LoadAnswer::Silent;
    }
    // With no capping time, two interstitials requested moments apart are not held back by the
    // policy.
    SetRemote(RV::inter_ad_capping_time_user_organic, int64_t{0});
}

}  // namespace

// Three requests follow one another: the first only starts a load, the second shows that load, and
// the third shows a load made after the switch to the other unit.
TEST(DirectBackfill, TheFirstInterstitialIsNotReadyAndTheNextShowsWithTheImageSteps) {
    DirectSdkFixture f;
    EmptyMediation(f);
    // Reports from the fixture's start are dropped here.
    f.ClearReports();
    CallCounter done;
    f.ads->ShowInterstitial(done.fn(), "PanelWin_ClaimDefault");
    EXPECT_EQ(done(), 1) << "nothing ready: the request completes at once";
    EXPECT_TRUE(f.game.log().Contains(LogLevel::Error, "Interstitial ad is not ready yet."));
    EXPECT_EQ(f.direct->interstitial.loadTimes.size(), 1u) << "the first request starts the first load";
    EXPECT_EQ(f.direct->interstitial.shows, 0);

    // The load started by the failed request answers during these frames.
    f.game.RunFrames(2);
    f.ClearReports();
    f.ads->ShowInterstitial(done.fn(), "PanelWin_ClaimDefault");
    // The counter runs on through the test, so 2 means this request completed exactly once.
    EXPECT_EQ(done(), 2);
    EXPECT_EQ(f.direct->interstitial.shows, 1);
    EXPECT_EQ(IntersSteps(*f.services.analytics),
              (std::vector<std::string>{"inters_call_show", "inters_passed_capping_time",
                                        "inters_image_call_show", "inters_image_passed_capping_time",
                                        "inters_image_available", "inters_image_displayed"}))
        << "the policy's own steps, then the back-fill's";

    // The second unit and the plain funnel names.
    f.admob->ChangeInterstitailToNormalID();
    // This gives the back-fill time to have an interstitial ready again, since the previous one
    // has been shown.
    f.game.RunFor(2.0);
    f.ClearReports();
    f.ads->ShowInterstitial(done.fn(), "PanelWin_ClaimDefault");
    const auto steps = IntersSteps(*f.services.analytics);
    // Exactly one plain step and no image step shows that the switch replaces the funnel names and
    // does not send both sets.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "inters_displayed"), 1);
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(),
                            [](const std::string& s) { return s.rfind("inters_image_", 0) == 0; }),
              0);
}

// The loads fall at about 0 s, 2 s and 6 s: the wait doubles after each miss, and a fill sets the
// attempt count back to 0.
TEST(DirectBackfill, FailedLoadsRetryWithBackoffAndAnEmptyAnswerIsRetriedToo) {
    DirectSdkFixture f;
    // Each load takes the next answer from this list.
    f.direct->interstitial.loadAnswers = {DLoad::Fail, DLoad::Empty, DLoad::Fill};
    f.admob->LoadInterstitial();
    f.game.RunFor(2.5);  // the first retry waits 2 s
    EXPECT_EQ(f.direct->interstitial.loadTimes.size(), 2u);
    // Both the failure and the empty answer have been counted as attempts by now.
    EXPECT_EQ(f.admob->interstitialRetryAttempt(), 2);
    EXPECT_TRUE(f.game.log().Contains(
        "Unexpected error: Interstitial load event fired with null ad and null error."));
    // The test has now run 7 s in total, past the third load at about 6 s.
    f.game.RunFor(4.5);  // the second waits 4 s
    EXPECT_EQ(f.direct->interstitial.loadTimes.size(), 3u);
    EXPECT_EQ(f.admob->interstitialRetryAttempt(), 0);
}

// The close callback must answer once for each request, whatever happens to the show, while the
// reward is paid at most once per show.
TEST(DirectBackfill, ARewardedThatFailsToOpenClosesOnceAndPaysNothingAndADoubledRewardPaysOnce) {
    DirectSdkFixture f;
    EmptyMediation(f);
    f.admob->LoadRewarded();
    // The rewarded load has to answer first, otherwise the failure to open would never be reached.
    f.game.RunFrames(2);
    f.direct->rewarded.showAnswer = DShow::FailToOpen;
    CallCounter reward, closed;
    f.ads->ShowRewarded(reward.fn(), closed.fn(), "PanelRevive");
    EXPECT_EQ(closed(), 1);
    EXPECT_EQ(reward(), 0);
    EXPECT_TRUE(f.game.log().Contains(LogLevel::Error, "Rewarded ad failed to open full screen content"));

    f.game.RunFor(1.0);  // loaded again 0.5 s after the failure
    f.direct->rewarded.showAnswer = DShow::Complete;
    // The scripted SDK reports the reward twice during one show.
    f.direct->rewarded.rewardsPerShow = 2;
    f.ads->ShowRewarded(reward.fn(), closed.fn(), "PanelRevive");
    EXPECT_EQ(reward(), 1) << "an SDK that reports the reward twice pays once";
    // One close for the failed show and one for this show make 2.
    EXPECT_EQ(closed(), 2);

    // Nothing loaded: the close callback still answers, once.
    f.ads->ShowRewarded(reward.fn(), closed.fn(), "PanelRevive");
    // No frame has run since the last show, so no replacement could be loaded yet.
    EXPECT_EQ(closed(), 3);
    EXPECT_EQ(reward(), 1);
}

TEST(DirectAppOpen, ALoadedAdShowsWithinFourHoursAndIsReplacedOnlyAfterAClose) {
    struct Case {
        double ageSeconds;
        bool shown;
    };
    // The limit is 14,400 s: the first case stands at 14,340 s and the second at 14,460 s, one
    // minute on either side.
    for (const Case& c : {Case{3 * 3600 + 59 * 60, true}, Case{4 * 3600 + 60, false}}) {
        DirectSdkFixture f;
        ASSERT_EQ(f.direct->appOpen.loadTimes.size(), 1u) << "loaded once the direct SDK runs";
        // Only the clock moves; no frames run, so nothing is reloaded before readiness is checked.
        Clock::Advance(c.ageSeconds);
        EXPECT_EQ(f.ads->appOpenAds().IsAdReady(), c.shown) << c.ageSeconds << " s after the load";
        f.ads->appOpenAds().Show();
        EXPECT_EQ(f.direct->appOpen.shows, c.shown ? 1 : 0);
        f.game.RunFrames(2);
        // A shown advertisement brings the count to 2 through its close. An expired one is refused
        // and the count stays at 1, so `Show` does not replace it.
        EXPECT_EQ(f.direct->appOpen.loadTimes.size(), c.shown ? 2u : 1u) << "a new load follows a close only";
        if (c.shown) {
            // Any value above the minimum shows that the close was stamped.
            EXPECT_GT(f.ads->TimeCloseAOA, DateTime::MinValue());
        } else {
            EXPECT_TRUE(f.game.log().Contains(LogLevel::Error, "App open ad is not ready yet."));
        }
    }
}

TEST(DirectAppOpen, AFailedLoadIsNotRetried) {
    DirectSdkFixture f;
    f.direct->appOpen.loadAnswers = {DLoad::Fail};
    // This is the second load, because the fixture's start has already made one that filled.
    f.aoa->LoadAd();
    f.game.RunFor(70.0);
    // More than a minute later the count is still 2, so the failure scheduled nothing.
    EXPECT_EQ(f.direct->appOpen.loadTimes.size(), 2u);
    // The earlier filled advertisement does not survive the new request either.
    EXPECT_FALSE(f.aoa->IsReadyToShow());
}

TEST(DirectRevenue, AnImpressionIsReportedInItsOwnCurrencyToBothServices) {
    DirectSdkFixture f;
    f.ClearReports();
    // The value arrives in millionths, so 1,500,000 becomes 1.5; the precision number 3 is
    // reported as "PRECISE".
    AdmobManager::LogAdRevenueAdmob({1'500'000, "EUR", 3}, "");
    const auto& events = f.services.analytics->events();
    // Stops the test before `back()` is called on an empty list.
    ASSERT_FALSE(events.empty());
    const auto& e = events.back();
    EXPECT_EQ(e.name, "ad_impression");
    std::vector<std::string> names;
    for (const auto& p : e.params) names.push_back(p.name);
    // The order is checked as well as the names, and the next check relies on it by reading the
    // value at index 3.
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source_id", "ad_source_name", "value",
                                               "precision", "currency"}));
    EXPECT_EQ(std::get<double>(e.params[3].value), 1.5);
    EXPECT_EQ(e.Param("currency"), "EUR");
    EXPECT_EQ(e.Param("precision"), "PRECISE");
    const auto& revenues = f.services.attribution->revenues();
    ASSERT_FALSE(revenues.empty());
    // The amount and the currency travel together unconverted: 1.5 stays 1.5 and EUR stays EUR.
    EXPECT_EQ(revenues.back().revenue, 1.5);
    EXPECT_EQ(revenues.back().currency, "EUR");
    EXPECT_EQ(revenues.back().mediationNetwork, DirectAdsService::kAttributionMediationId);
}

TEST(DirectBanner, TheCollapsibleCycleHandsBackToTheMediationBannerAndWaitsForAnMrec) {
    DirectSdkFixture f;
    SetRemote(RV::collapsible_ad_on_off, true);
    // Refreshing every 10 s and closing after 3 s leaves a gap in which the mediation banner must
    // be back.
    SetRemote(RV::time_refresh_banner, int64_t{10});
    SetRemote(RV::time_auto_close_collap_banner, int64_t{3});
    f.admob->ShowBanner();
    f.game.RunFrames(3);
    ASSERT_EQ(f.direct->banners.views.size(), 1u);
    auto view = f.direct->banners.views[0];
    // One load so far, made with the collapsible flag set.
    EXPECT_EQ(view->loads, (std::vector<bool>{true}));
    EXPECT_TRUE(view->visible);
    EXPECT_TRUE(f.admob->isCollapsibleShow());
    // The ad unit must not appear in the log. An empty search text would be found in any string,
    // so a control character takes its place when the view has no unit.
    EXPECT_FALSE(f.game.log().Contains(view->adUnitId.empty() ? "\x01" : view->adUnitId));

    // Past the 3 s after which the banner closes itself, and well before the 10 s refresh.
    f.game.RunFor(3.5);
    EXPECT_TRUE(view->destroyed) << "auto-closed";
    EXPECT_FALSE(f.admob->isCollapsibleShow());
    EXPECT_TRUE(f.sdk->bannerScript.visible) << "the mediation banner is back";

    // While an MREC is meant to be on screen nothing is requested.
    f.ads->IsMrecShow = true;
    const int before = f.direct->BannerLoads();
    // At least two refresh intervals pass, so a cycle that ignored the flag would show up in the
    // count.
    f.game.RunFor(25.0);
    EXPECT_EQ(f.direct->BannerLoads(), before);
    f.ads->IsMrecShow = false;
    // One interval is enough once the flag is cleared: the cycle was only waiting and needs no new
    // `ShowBanner`.
    f.game.RunFor(10.5);
    EXPECT_GT(f.direct->BannerLoads(), before);
}

TEST(DirectBanner, HideBannerStopsTheCycleButNotABackfillRetry) {
    DirectSdkFixture f;
    SetRemote(RV::collapsible_ad_on_off, true);
    SetRemote(RV::time_refresh_banner, int64_t{2});
    // With each banner load failing, the refresh loop is seen purely through its number of
    // requests.
    f.direct->banners.defaultLoadAnswer = DLoad::Fail;
    f.direct->interstitial.loadAnswers = {DLoad::Fail};
    f.admob->ShowBanner();
    f.admob->LoadInterstitial();
    f.game.RunFrames(3);
    f.admob->HideBanner();
    // The baseline is taken after the hide, so loads made before it do not matter.
    const int loads = f.direct->BannerLoads();
    // Three 2 s refreshes would fit in here, and so does the interstitial's first retry, due after
    // 2 s.
    f.game.RunFor(6.0);
    EXPECT_EQ(f.direct->BannerLoads(), loads) << "the refresh loop stopped";
    EXPECT_EQ(f.direct->interstitial.loadTimes.size(), 2u) << "the back-fill retry still ran";
    EXPECT_FALSE(f.sdk->bannerScript.visible);
}

// Without a lower bound, an interval of 0 or -5 would ask for a banner with no pause between
// requests.
TEST(DirectBanner, ARefreshIntervalBelowOneSecondWaitsOneSecond) {
    for (const int64_t interval : {int64_t{0}, int64_t{-5}}) {
        DirectSdkFixture f;
        SetRemote(RV::collapsible_ad_on_off, true);
        SetRemote(RV::time_refresh_banner, interval);
        SetRemote(RV::time_auto_close_collap_banner, int64_t{0});
        f.direct->banners.defaultLoadAnswer = DLoad::Fail;
        f.admob->ShowBanner();
        f.game.RunFor(5.0);
        // One load a second over 5 s gives about five; the range 4 to 6 allows for where the first
        // and last ones fall.
        EXPECT_GE(f.direct->BannerLoads(), 4) << interval;
        EXPECT_LE(f.direct->BannerLoads(), 6) << "at most one load a second, interval " << interval;
    }
}

TEST(DirectBanner, TheMrecSlotLoadsAtItsPositionAndReportsItself) {
    DirectSdkFixture f;
    int raised = 0;
    // The signal belongs to the class and not to the fixture, and the handler captures a local, so
    // the connection is cut at the end of the test.
    Connection c = AdmobManager::OnShowMREC.Connect([&] { ++raised; });
    f.admob->ShowMREC(AdViewPosition::BottomCenter);
    f.game.RunFrames(2);
    ASSERT_EQ(f.direct->banners.views.size(), 1u);
    EXPECT_EQ(f.direct->banners.views[0]->size, DirectBannerSize::MediumRectangle);
    // A rectangle is requested without the collapsible flag.
    EXPECT_EQ(f.direct->banners.views[0]->loads, (std::vector<bool>{false}));
    EXPECT_TRUE(f.admob->IsMrecShow());
    EXPECT_TRUE(f.admob->IsMrecLoaded());
    EXPECT_EQ(raised, 1);
    // The old view is gone as soon as the call returns; no frame is needed.
    f.admob->ShowMREC(AdViewPosition::TopCenter);
    EXPECT_TRUE(f.direct->banners.views[0]->destroyed) << "a new position makes a new view";
    f.admob->HideMREC();
    EXPECT_FALSE(f.admob->IsMrecShow());
    c.Disconnect();
}

TEST(DirectBanner, AScreensBannerRunsTheCollapsibleCycleWhenItIsOnAndTheMediationBannerWhenOff) {
    for (const bool collapsible : {true, false}) {
        SCOPED_TRACE(collapsible ? "collapsible on" : "collapsible off");
        DirectSdkFixture f;
        SetRemote(RV::collapsible_ad_on_off, collapsible);
        GameObject* screen = GameObject::Create("Screen");
        // The loader is added while the screen is inactive, so it first becomes active together
        // with its finished screen, as the next activation shows.
        screen->SetActive(false);
        screen->AddComponent<BannerAdsLoader>();
        screen->SetActive(true);
        f.game.RunFrames(3);
        // The setting picks one banner or the other: with the cycle on, the direct SDK gets one
        // request and the mediation banner stays hidden; with it off, the reverse.
        EXPECT_EQ(f.direct->BannerLoads(), collapsible ? 1 : 0);
        EXPECT_EQ(f.sdk->bannerScript.visible, !collapsible);
        // Leaving the screen must take down whichever banner it started.
        screen->SetActive(false);
        EXPECT_FALSE(f.sdk->bannerScript.visible);
        // Only the collapsible run has created a view, so index 0 exists only there.
        if (collapsible) {
            EXPECT_TRUE(f.direct->banners.views[0]->destroyed);
        }
    }
}
