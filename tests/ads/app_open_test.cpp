// App-open rules: when a return to the app runs the waiting overlay, its timings, and the start-up offer.
#include "core/Static.h"
#include "engine/core/Clock.h"
#include "tests/ads/AdsTestFixture.h"

using RV = EnumRemoteVariable;

namespace {

// One frame at 60 per second, the unit for timing tolerances, since events land on frame
// boundaries.
constexpr double kFrame = 1.0 / 60.0;

// Sets up a state in which a long enough return may run the overlay; each test then breaks one
// condition or moves one time. The default of 0 means no check ever finds an advertisement ready.
struct AppOpenFixture : AdsFixture {
    explicit AppOpenFixture(int readyFromCheck = 0) {
        appOpen = std::make_shared<RecordingAppOpenAds::Log>();
        ads->SetAppOpenAds(std::make_unique<RecordingAppOpenAds>(appOpen, readyFromCheck));
        Static::IsInGame = true;
        // Ten seconds away is the threshold: the tests use 1 s to stay under it and 15 or 20 s to
        // pass it.
        SetRemote(RV::time_pause_to_show_AOA, int64_t{10});
        SetRemote(RV::open_ad_capping_time, int64_t{60});
    }
    LoadingAOA& overlay() { return *ads->_loadingAOA; }
    /// Background for `seconds`, then back; returns the real time of the return.
    double PauseFor(double seconds) {
        game.engine().SimulatePause(seconds);
        return Time::realtimeSinceStartup;
    }
    std::shared_ptr<RecordingAppOpenAds::Log> appOpen;
};

// Records what the overlay tells its view. The log is shared because the overlay owns the view.
class RecordingView : public LoadingAOAView {
public:
    struct Log {
        std::vector<bool> shown;
        float lastFill = -1;
    };
    explicit RecordingView(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    void SetShown(bool shown) override { log_->shown.push_back(shown); }
    void SetFill(float fill) override { log_->lastFill = fill; }

private:
    std::shared_ptr<Log> log_;
};

}  // namespace

TEST(AdsAppOpen, AReturnRunsTheWaitingSequenceOnlyWhenEveryRuleAllowsIt) {
    enum class Twist { None, NotInGame, InterstitialUp, RecentAppOpen, InGameSwitchOff };
    struct Case {
        double away;
        Twist twist;
        bool runs;
    };
    // A single row passes all the rules; the others each differ from it in one thing, so a wrong
    // result points at one rule.
    const Case cases[] = {
        {1, Twist::None, false},  // shorter than time_pause_to_show_AOA
        {15, Twist::None, true},
        {15, Twist::NotInGame, false},
        {15, Twist::InterstitialUp, false},  // coming back from an interstitial
        {15, Twist::RecentAppOpen, false},
        {15, Twist::InGameSwitchOff, false},
    };
    for (const Case& c : cases) {
        // A new fixture per row keeps the capping time and shows of one case out of the next.
        // Ready from the first check, so any sequence that runs ends in a show.
        AppOpenFixture f(1);
        if (c.twist == Twist::NotInGame) Static::IsInGame = false;
        // The scripted interstitial answers Manual by default, so nothing closes it before the
        // pause.
        if (c.twist == Twist::InterstitialUp) f.ads->ShowInterstitial([] {}, "PanelWin_ClaimDefault", false);
        // Closed 30 s ago; even with the 15 s away added that makes 45 s, still inside the 60 s
        // capping time.
        if (c.twist == Twist::RecentAppOpen) f.ads->TimeCloseAOA = Clock::UtcNow().AddSeconds(-30);
        if (c.twist == Twist::InGameSwitchOff) SetRemote(RV::open_ad_ingame_on_off, false);
        f.PauseFor(c.away);
        EXPECT_EQ(f.ads->isShowLoadingBackToGame(), c.runs)
            << "away " << c.away << ", twist " << int(c.twist);
        EXPECT_EQ(f.overlay().isShown(), c.runs);
        // Longer than the 6 s the overlay may last, so a refused return also gets time to prove
        // that nothing shows late.
        f.game.RunFor(7);
        EXPECT_EQ(f.appOpen->shows, c.runs ? 1 : 0);
        EXPECT_FALSE(f.overlay().isShown());
    }
}

TEST(AdsAppOpen, WithNothingReadyTheOverlayChecksFiveTimesAndStaysAtMostSixSeconds) {
    AppOpenFixture f;
    const double back = f.PauseFor(15);
    f.game.RunFor(3);
    // 3 s of 6 s is half; the tolerance of 0.02 allows 0.12 s of drift.
    EXPECT_NEAR(f.overlay().fill(), 0.5f, 0.02f) << "the bar fills over 6 s";
    f.game.RunUntil([&] { return !f.overlay().isShown(); }, 8, "the overlay to hide");
    const double onScreen = Time::realtimeSinceStartup - back;

    EXPECT_LE(onScreen, 6.0 + 2 * kFrame);
    EXPECT_GE(onScreen, 6.0 - kFrame);
    // Seconds after the return: the first check at half a second, then one per second. After the
    // last at 4.5 the overlay only waits out its 6 s.
    const double expected[] = {0.5, 1.5, 2.5, 3.5, 4.5};
    ASSERT_EQ(f.appOpen->checkTimes.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(f.appOpen->checkTimes[i] - back, expected[i], 2 * kFrame) << "check " << i + 1;
    EXPECT_EQ(f.appOpen->shows, 0);
    EXPECT_FALSE(f.ads->isShowLoadingBackToGame());
}

TEST(AdsAppOpen, AnAdvertisementReadyAtACheckIsShownAndTheOverlayEndsOneSecondLater) {
    struct Case {
        int readyFromCheck;
        double onScreen;
    };
    // Check 1 falls at 0.5 s and check 3 at 2.5 s, so the overlay is expected to go at 1.0 and 3.0
    // s.
    for (const Case& c : {Case{1, 1.0}, Case{3, 3.0}}) {
        AppOpenFixture f(c.readyFromCheck);
        const double back = f.PauseFor(20);
        f.game.RunUntil([&] { return !f.overlay().isShown(); }, 8, "the overlay to hide");
        EXPECT_NEAR(Time::realtimeSinceStartup - back, c.onScreen, 2 * kFrame)
            << "ready at check " << c.readyFromCheck;
        EXPECT_EQ(f.appOpen->shows, 1);
        // The count equals the check that succeeded, so checking must stop once an advertisement
        // is found.
        EXPECT_EQ(f.appOpen->checkTimes.size(), static_cast<size_t>(c.readyFromCheck));
    }
}

TEST(AdsAppOpen, AReturnDuringTheSequenceDoesNotStartASecondOne) {
    AppOpenFixture f;
    f.PauseFor(15);
    f.game.RunFor(1);
    // Long enough to pass the pause threshold, so only the running sequence can be what refuses a
    // second one.
    f.PauseFor(15);
    f.game.RunFor(8);
    // One sequence with nothing ready makes five checks; a second one would add its own.
    EXPECT_EQ(f.appOpen->checkTimes.size(), 5u);
    EXPECT_FALSE(f.ads->isShowLoadingBackToGame());
}

TEST(AdsAppOpen, TheStartupOfferNeedsTheSwitchTheFlagAndOnFirstTimeASecondStart) {
    struct Case {
        int32_t countOpenGame;
        bool isFirstTime;
        bool openOn;
        bool flag;
        int shows;
    };
    // The first three rows cover the start count, which matters only when isFirstTime is true:
    // count 1 is refused, count 2 passes. The last two turn off the switch and the flag in turn.
    const Case cases[] = {
        {1, true, true, true, 0},   {2, true, true, true, 1},   {1, false, true, true, 1},
        {2, false, false, true, 0}, {2, false, true, false, 0},
    };
    for (const Case& c : cases) {
        AppOpenFixture f(1);
        AdsManager::SetCountOpenGame(c.countOpenGame);
        SetRemote(RV::open_ad_on_off, c.openOn);
        f.ads->SetIsCanShowAOAWhenBackToGame(c.flag);
        f.ads->ShowAOA(c.isFirstTime);
        EXPECT_EQ(f.appOpen->shows, c.shows)
            << "count " << c.countOpenGame << ", first time " << c.isFirstTime << ", switch " << c.openOn
            << ", flag " << c.flag;
    }
}

TEST(AdsAppOpen, CappingCountsFromTheLastAppOpenClose) {
    AppOpenFixture f;
    EXPECT_TRUE(f.ads->IsEnoughCappingAOA()) << "never closed in this run";
    // The limit is inclusive: 59.5 s is still too soon, while exactly 60 s is enough.
    f.ads->TimeCloseAOA = Clock::UtcNow().AddSeconds(-59.5);
    EXPECT_FALSE(f.ads->IsEnoughCappingAOA());
    f.ads->TimeCloseAOA = Clock::UtcNow().AddSeconds(-60);
    EXPECT_TRUE(f.ads->IsEnoughCappingAOA());
}

// Drives the overlay alone, without AdsManager, through show, early completion and hide.
TEST(AdsLoadingOverlay, FillsInRealTimeCompletesOnDemandAndHides) {
    HeadlessEngine game;
    GameObject* go = GameObject::Create("LoadingAOA");
    auto* loading = go->AddComponent<LoadingAOA>();
    auto log = std::make_shared<RecordingView::Log>();
    loading->view = std::make_unique<RecordingView>(log);
    // Starts inactive, so ShowLoading itself has to bring the overlay up.
    go->SetActive(false);

    // With scaled time stopped, the bar can move only if it runs on real time.
    Time::timeScale = 0;
    loading->ShowLoading(6);
    EXPECT_TRUE(loading->isShown());
    EXPECT_EQ(loading->fill(), 0);
    game.RunFor(3);
    EXPECT_NEAR(loading->fill(), 0.5f, 0.02f);
    // Called at about half full: the rest must fill within 0.5 s instead of the 3 s left. Two
    // extra frames cover rounding to frame boundaries.
    loading->ForceLoadingDone(0.5f);
    game.RunFor(0.5 + 2 * kFrame);
    EXPECT_EQ(loading->fill(), 1);
    EXPECT_EQ(log->lastFill, 1);
    loading->HideLoading();
    EXPECT_FALSE(loading->isShown());
    // Exactly one show and one hide reach the view; repeated calls would fail here.
    EXPECT_EQ(log->shown, (std::vector<bool>{true, false}));
    // timeScale is static and outlives this test, so it is put back for those that follow.
    Time::timeScale = 1;
}
