// Interstitial policy: the rating gate, organic and paid switches, capping in real time, callbacks.
#include "liveops/AttributionManager.h"
#include "tests/ads/AdsTestFixture.h"

using RV = EnumRemoteVariable;
using Answer = ScriptedMediationAds::ShowAnswer;
using Load = ScriptedMediationAds::LoadAnswer;

namespace {

/// A back-fill that records what it was handed and completes at once.
class RecordingBackfill : public BackfillAds {
public:
    // Kept outside the back-fill because SetBackfill takes ownership of that object. The test
    // holds its own shared pointer and can read the records after handing the back-fill over.
    struct Log {
        std::vector<std::string> placements;
        // Filled by interstitial requests alone, while placements also takes rewarded ones. The
        // indexes match only as long as no rewarded request is made.
        std::vector<bool> ignoreCapping;
        int rewardedRequests = 0;
    };
    explicit RecordingBackfill(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    // Calls actionDone without testing it, so an empty function would throw here.
    void ShowInterstitial(std::function<void()> actionDone, const std::string& placement,
                          bool ignoreCapping) override {
        log_->placements.push_back(placement);
        log_->ignoreCapping.push_back(ignoreCapping);
        actionDone();
    }
    // Pays first and closes second, the same order as a watched advertisement. The close callback
    // may be empty, since one form of the request has none; the reward callback must be set.
    void ShowRewarded(std::function<void()> callBack, std::function<void()> onClose,
                      const std::string& placement) override {
        ++log_->rewardedRequests;
        log_->placements.push_back(placement);
        callBack();
        if (onClose) onClose();
    }

private:
    std::shared_ptr<Log> log_;
};

}  // namespace

TEST(AdsInterstitial, BeforeTheRatingFlowEveryRequestCompletesAtOnceAfterTheCallShowStep) {
    AdsFixture f({.interAdsAllowed = false});
    f.ClearReports();
    CallCounter done;
    const std::vector<std::string> placements = {"PanelWin_ClaimDefault", "PanelLose_Retry", "Shop_Close"};
    for (const auto& placement : placements)
        f.ads->ShowInterstitial(done.fn(), placement, false);

    EXPECT_EQ(done(), 3) << "each actionDone runs inside its call";
    // Just the first step appears: the request ends before the capping check, so neither that step
    // nor a later one is sent.
    EXPECT_EQ(f.Funnel(),
              (std::vector<std::string>{"inters_call_show@PanelWin_ClaimDefault",
                                        "inters_call_show@PanelLose_Retry", "inters_call_show@Shop_Close"}));
    // Counts requests that reached the SDK. Zero shows that the callbacks were run by the policy
    // itself and not by a finished show.
    EXPECT_EQ(f.sdk->interstitialScript.showRequests, 0);
    EXPECT_TRUE(f.ads->IsCanShowAOAWhenBackToGame());
}

TEST(AdsInterstitial, TheSwitchFollowsTheUserClass) {
    struct Case {
        bool organic;
        bool organicOn;
        bool paidOn;
        bool shown;
    };
    // The two switches are opposite in each row, so reading the wrong one flips the result. In the
    // first row the organic switch is off and the paid one on: following the paid switch would
    // show an advertisement.
    const Case cases[] = {
        {true, false, true, false},  // an organic user never sees one when only paid users get them
        {false, false, true, true},
        {true, true, false, true},
        {false, true, false, false},
    };
    for (const Case& c : cases) {
        AdsFixture f;
        AttributionManager::SetIsUserOrganic(c.organic);
        SetRemote(RV::inter_ad_on_off_user_organic, c.organicOn);
        SetRemote(RV::inter_ad_on_off_user_paid, c.paidOn);
        // Lets an allowed show finish inside the call, so the callback count can be 1 for shown
        // and refused requests alike.
        f.sdk->interstitialScript.showAnswer = Answer::Complete;
        CallCounter done;
        f.ads->ShowInterstitial(done.fn(), "PanelWin_ClaimDefault", false);
        EXPECT_EQ(f.sdk->interstitialScript.shownPlacements.size(), c.shown ? 1u : 0u)
            << "organic " << c.organic << ", organic switch " << c.organicOn << ", paid switch " << c.paidOn;
        EXPECT_EQ(done(), 1);
        // A switched-off request sends no funnel step at all.
        EXPECT_EQ(f.Funnel().empty(), !c.shown);
    }
}

TEST(AdsInterstitial, AnyFullScreenCloseBlocksInterstitialsUntilCloseTimePlusCappingInRealTime) {
    enum class Closed { Interstitial, Rewarded };
    struct Case {
        Closed closed;
        bool organic;
        int64_t capping;
    };
    const Case cases[] = {
        {Closed::Interstitial, true, 30}, {Closed::Rewarded, true, 30}, {Closed::Interstitial, false, 12}};
    for (const Case& c : cases) {
        AdsFixture f;
        AttributionManager::SetIsUserOrganic(c.organic);
        // The user's own class gets the capping under test and the other class gets 1000 seconds.
        // If the policy read the wrong value, the show at the end would still be blocked.
        SetRemote(c.organic ? RV::inter_ad_capping_time_user_organic : RV::inter_ad_capping_time_user_paid,
                  c.capping);
        SetRemote(c.organic ? RV::inter_ad_capping_time_user_paid : RV::inter_ad_capping_time_user_organic,
                  int64_t{1000});
        f.sdk->interstitialScript.showAnswer = Answer::Complete;
        f.sdk->rewardedScript.showAnswer = Answer::Complete;
        // Either format has to set the close time, although capping holds back interstitials only
        // in this test's checks.
        if (c.closed == Closed::Interstitial)
            f.ads->ShowInterstitial([] {}, "PanelWin_ClaimDefault", false);
        else
            f.ads->ShowRewarded([] {}, "PanelWin_ClaimMore");
        const double closedAt = f.ads->timeCloseAds();
        ASSERT_NEAR(closedAt, Time::unscaledTime, 1e-6);
        // This is 1 after an interstitial close and 0 after a rewarded one, so the later checks
        // compare against it and not against a fixed number.
        const size_t shownBefore = f.sdk->interstitialScript.shownPlacements.size();

        Time::timeScale = 0;  // a paused game does not stop the capping clock
        // For a capping of 30 this runs 29.5 seconds, which leaves the request just inside the
        // blocked time.
        f.game.RunFor(static_cast<double>(c.capping) - 0.5);
        CallCounter early;
        f.ads->ShowInterstitial(early.fn(), "PanelLose_Retry", false);
        // A capped request still answers its caller, who may be waiting to move on to the next
        // screen.
        EXPECT_EQ(early(), 1);
        EXPECT_EQ(f.sdk->interstitialScript.shownPlacements.size(), shownBefore) << "still capped";
        EXPECT_TRUE(f.ads->IsCanShowAOAWhenBackToGame());

        // Waits for the limit itself on the unscaled clock, so the request is made on the first
        // frame at or after close time plus capping. A show there proves that the limit is not
        // exceeded.
        f.game.RunUntil([&] { return Time::unscaledTime >= closedAt + static_cast<double>(c.capping); }, 2,
                        "the capping to end");
        f.ads->ShowInterstitial([] {}, "PanelLose_Retry", false);
        EXPECT_EQ(f.sdk->interstitialScript.shownPlacements.size(), shownBefore + 1) << "capping over";
        // The time scale is global, so it is put back before the next case builds its fixture.
        Time::timeScale = 1;
    }
}

TEST(AdsInterstitial, IgnoreCappingShowsRightAfterAClose) {
    AdsFixture f;
    f.sdk->interstitialScript.showAnswer = Answer::Complete;
    f.ads->ShowInterstitial([] {}, "PanelWin_ClaimDefault", false);
    f.game.RunFor(1);  // the next one loads 0.5 s after the close
    f.ads->ShowInterstitial([] {}, "PanelWin_ClaimDefault", true);
    EXPECT_EQ(f.sdk->interstitialScript.shownPlacements.size(), 2u);
}

TEST(AdsInterstitial, NothingReadyRequestsALoadAndCompletesAtOnce) {
    AdsFixture f;
    f.sdk->interstitialScript.ready = false;
    // The load is left without an answer, so the state cannot change behind the checks and the
    // request itself is all there is to observe.
    f.sdk->interstitialScript.loadAnswers = {Load::Silent};
    // Loads made at start-up are in the list too, hence the comparison with this count plus one.
    const size_t loadsBefore = f.sdk->interstitialScript.loadTimes.size();
    f.ClearReports();
    CallCounter done;
    f.ads->ShowInterstitial(done.fn(), "PanelFinal_ClaimDefault", false);

    EXPECT_EQ(done(), 1);
    EXPECT_EQ(f.sdk->interstitialScript.loadTimes.size(), loadsBefore + 1);
    EXPECT_EQ(f.Funnel(), (std::vector<std::string>{"inters_call_show@PanelFinal_ClaimDefault",
                                                    "inters_passed_capping_time@PanelFinal_ClaimDefault"}));
    EXPECT_TRUE(f.ads->IsCanShowAOAWhenBackToGame());
    // The close time is negative until the first close, which also means that a fresh fixture is
    // not capped.
    EXPECT_LT(f.ads->timeCloseAds(), 0) << "nothing closed, the capping clock is untouched";
}

TEST(AdsInterstitial, ActionDoneRunsExactlyOnceOnEveryPath) {
    enum class Path { SwitchOff, Capped, NotReady, Closed, DisplayFailed, HiddenTwice };
    for (Path path : {Path::SwitchOff, Path::Capped, Path::NotReady, Path::Closed, Path::DisplayFailed,
                      Path::HiddenTwice}) {
        AdsFixture f({.interAdsAllowed = path != Path::Capped});
        if (path == Path::SwitchOff) SetRemote(RV::inter_ad_on_off_user_organic, false);
        if (path == Path::NotReady) {
            f.sdk->interstitialScript.ready = false;
            // Set as the default and not as one queued answer, so retries during the 3 seconds
            // below fail as well.
            f.sdk->interstitialScript.defaultLoadAnswer = Load::Fail;
        }
        if (path == Path::Closed) f.sdk->interstitialScript.showAnswer = Answer::Complete;
        if (path == Path::DisplayFailed) f.sdk->interstitialScript.showAnswer = Answer::FailToDisplay;
        CallCounter done;
        f.ads->ShowInterstitial(done.fn(), "PanelRevive_Nothanks", false);
        // The show answer is left alone on this path, so the advertisement stays up and the test
        // sends the close itself. The first notification completes the request and the second must
        // find nothing waiting.
        if (path == Path::HiddenTwice) {
            // Copied, so both notifications carry the same information even if the first one
            // changes the script.
            const MediationAdInfo info = f.sdk->interstitialScript.showingInfo;
            f.sdk->interstitial.onAdHidden.Invoke(info);
            f.sdk->interstitial.onAdHidden.Invoke(info);
        }
        // Gives delayed work such as reloads time to run. A callback that came a second time
        // through it would be counted.
        f.game.RunFor(3);
        EXPECT_EQ(done(), 1) << "path " << static_cast<int>(path);
        EXPECT_TRUE(f.ads->IsCanShowAOAWhenBackToGame()) << "path " << static_cast<int>(path);
    }
}

TEST(AdsInterstitial, ADisplayFailureLeavesTheCappingClockAndReloadsHalfASecondLater) {
    AdsFixture f;
    f.sdk->interstitialScript.showAnswer = Answer::FailToDisplay;
    f.sdk->interstitialScript.loadAnswers = {Load::Silent};
    const size_t loadsBefore = f.sdk->interstitialScript.loadTimes.size();
    // The failure is reported inside this call, so the time taken on the next line is the start of
    // the reload delay.
    f.ads->ShowInterstitial([] {}, "PanelWin_ClaimDefault", false);
    const double failedAt = Time::realtimeSinceStartup;
    EXPECT_LT(f.ads->timeCloseAds(), 0);
    // Waiting for the list to grow makes back() the reload and not a load from start-up.
    f.game.RunUntil([&] { return f.sdk->interstitialScript.loadTimes.size() > loadsBefore; }, 2,
                    "the reload");
    // The delay is measured in real time: 0.5 seconds, with a small allowance for the frame on
    // which it ends.
    EXPECT_NEAR(f.sdk->interstitialScript.loadTimes.back() - failedAt, 0.5, 0.02);
}

TEST(AdsInterstitial, ALaterShowReplacesThePendingCompletionAndReleasesItsCaller) {
    AdsFixture f;
    CallCounter first, second;
    f.ads->ShowInterstitial(first.fn(), "PanelWin_ClaimDefault", false);
    ASSERT_TRUE(f.sdk->interstitialScript.showing);
    // The SDK lost the first advertisement without a close; a second one is ready and asked for.
    f.sdk->interstitialScript.showing = false;
    // Without this the second request would take the not-ready path and never replace the first.
    // No close was recorded for the lost one, so capping does not stop it either.
    f.sdk->interstitialScript.ready = true;
    f.ads->ShowInterstitial(second.fn(), "PanelLose_LoseIt", false);
    EXPECT_EQ(first(), 1) << "the replaced caller is released, not left waiting";
    // The second advertisement is still up, so its own caller must wait for the close below.
    EXPECT_EQ(second(), 0);
    EXPECT_TRUE(f.game.log().Contains(LogLevel::Warning, "replaces one still waiting"));

    f.sdk->Close(AdFormat::Interstitial);
    EXPECT_EQ(first(), 1) << "the close belongs to the second show";
    EXPECT_EQ(second(), 1);
}

TEST(AdsInterstitial, WithBackfillTheNotReadyCaseHandsOverAndRestartsTheCapping) {
    AdsFixture f;
    auto log = std::make_shared<RecordingBackfill::Log>();
    f.ads->SetBackfill(std::make_unique<RecordingBackfill>(log));
    f.ads->_isUseAdmobIntersBackFill = true;
    f.sdk->interstitialScript.ready = false;
    // No load answers, so the mediation cannot become ready and the back-fill is the one way to
    // complete the request.
    f.sdk->interstitialScript.defaultLoadAnswer = Load::Silent;
    CallCounter done;
    // The caller asks to ignore capping, but the back-fill is handed false, as the check below
    // shows.
    f.ads->ShowInterstitial(done.fn(), "Rate_Close", true);

    EXPECT_EQ(log->placements, std::vector<std::string>{"Rate_Close"});
    EXPECT_EQ(log->ignoreCapping, std::vector<bool>{false}) << "the back-fill applies its own capping";
    EXPECT_EQ(done(), 1);
    // Nothing closed in the mediation SDK here, so the close time must come from the completion of
    // the back-fill.
    EXPECT_NEAR(f.ads->timeCloseAds(), Time::unscaledTime, 1e-6);
}
