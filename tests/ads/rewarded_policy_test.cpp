// Rewarded policy: reward and close callbacks, nothing-to-show answers, and rewards that must not pay twice.
#include "tests/ads/AdsTestFixture.h"

using Answer = ScriptedMediationAds::ShowAnswer;
using Load = ScriptedMediationAds::LoadAnswer;

TEST(AdsRewarded, AWatchedAdvertisementPaysThenClosesAndRestartsTheCapping) {
    AdsFixture f;
    CallCounter reward, close;
    // The scripted show stays up after this call, so the test can send the reward and the close
    // one at a time and look at the counts in between.
    f.ads->ShowRewarded(reward.fn(), close.fn(), "GetBooster_Shield");
    EXPECT_EQ(reward(), 0);
    EXPECT_FALSE(f.ads->IsCanShowAOAWhenBackToGame()) << "while it is up, coming back shows no app-open ad";

    f.sdk->GrantReward();
    EXPECT_EQ(reward(), 1);
    // The payment does not wait for the close, and the reward alone must not be taken for one.
    EXPECT_EQ(close(), 0);
    f.sdk->Close(AdFormat::Rewarded);
    EXPECT_EQ(close(), 1);
    EXPECT_EQ(reward(), 1);
    // The close of a rewarded advertisement sets the same clock that holds back interstitials.
    EXPECT_NEAR(f.ads->timeCloseAds(), Time::unscaledTime, 1e-6);
    EXPECT_TRUE(f.ads->IsCanShowAOAWhenBackToGame());
}

TEST(AdsRewarded, NothingReadyWithoutBackfillPaysNothingAndOnlyTheCloseFormAnswers) {
    AdsFixture f;
    f.sdk->rewardedScript.ready = false;
    // Keeps every load unanswered, so nothing becomes ready during the 2 seconds below.
    f.sdk->rewardedScript.defaultLoadAnswer = Load::Silent;
    CallCounter reward, close, twoArgReward;
    f.ads->ShowRewarded(reward.fn(), close.fn(), "PanelRevive_Accept");
    // This form has no close callback, so its caller hears nothing at all when there is no
    // advertisement to show.
    f.ads->ShowRewarded(twoArgReward.fn(), "PanelWin_ClaimMore");
    // Time passes so that a late payment or a second close would show up in the counts.
    f.game.RunFor(2);

    EXPECT_EQ(reward(), 0);
    EXPECT_EQ(twoArgReward(), 0);
    EXPECT_EQ(close(), 1) << "at once, since nothing can be shown";
    EXPECT_EQ(f.sdk->rewardedScript.showRequests, 0);
    // As the policy is written: the flag stays down until the next request ends.
    EXPECT_FALSE(f.ads->IsCanShowAOAWhenBackToGame());
    EXPECT_LT(f.ads->timeCloseAds(), 0);
}

TEST(AdsRewarded, ARewardPaysOnceEvenWhenItArrivesTwiceOrAfterTheClose) {
    AdsFixture f;
    CallCounter reward;
    f.ads->ShowRewarded(reward.fn(), "Shop_GetMoreMoney");
    f.sdk->GrantReward();
    // Sent while the advertisement is still up. The first notification has used up the callback,
    // so this one has nothing left to pay.
    f.sdk->GrantReward();
    EXPECT_EQ(reward(), 1) << "a repeated reward notification";
    f.sdk->Close(AdFormat::Rewarded);

    CallCounter second;
    // Set by hand because no frame runs after the close, so the delayed reload has not happened
    // yet.
    f.sdk->rewardedScript.ready = true;
    f.ads->ShowRewarded(second.fn(), "Shop_GetMoreMoney");
    f.sdk->Close(AdFormat::Rewarded);  // closed early: no reward earned
    // The flag makes the script send the reward although the show has ended, which is the late
    // arrival under test.
    f.sdk->GrantReward(/*evenIfClosed=*/true);
    EXPECT_EQ(second(), 0) << "a reward after its close";
    // The late reward must not fall back to the callback of the first show either.
    EXPECT_EQ(reward(), 1);
    EXPECT_TRUE(f.game.log().Contains(LogLevel::Warning, "a reward arrived with no rewarded show waiting"));
}

TEST(AdsRewarded, ADisplayFailureReleasesTheCloseCallbackAndReloadsHalfASecondLater) {
    AdsFixture f;
    f.sdk->rewardedScript.showAnswer = Answer::FailToDisplay;
    f.sdk->rewardedScript.loadAnswers = {Load::Silent};
    // Start-up loads are already in the list, so the reload is recognised by the list growing
    // beyond this count.
    const size_t loadsBefore = f.sdk->rewardedScript.loadTimes.size();
    CallCounter reward, close;
    f.ads->ShowRewarded(reward.fn(), close.fn(), "GetBooster_Time");
    const double failedAt = Time::realtimeSinceStartup;

    // Checked before any frame runs: the caller is released inside the failed show and does not
    // wait for the reload.
    EXPECT_EQ(close(), 1) << "a caller that paused the game for the advertisement resumes";
    EXPECT_EQ(reward(), 0);
    EXPECT_TRUE(f.ads->IsCanShowAOAWhenBackToGame());
    f.game.RunUntil([&] { return f.sdk->rewardedScript.loadTimes.size() > loadsBefore; }, 2, "the reload");
    EXPECT_NEAR(f.sdk->rewardedScript.loadTimes.back() - failedAt, 0.5, 0.02);
}

TEST(AdsRewarded, ALaterShowReplacesThePendingCallbacks) {
    AdsFixture f;
    CallCounter firstReward, firstClose, secondReward, secondClose;
    f.ads->ShowRewarded(firstReward.fn(), firstClose.fn(), "PanelLose_Next");
    // The first advertisement is lost without a close; a second one is asked for.
    f.sdk->rewardedScript.showing = false;
    // Makes the second request a real show. Otherwise it would end as not ready and the callbacks
    // of the first show would not be replaced.
    f.sdk->rewardedScript.ready = true;
    f.ads->ShowRewarded(secondReward.fn(), secondClose.fn(), "PanelLose_RetryReward");
    // The first caller gets its close at the moment of replacement, and the count must still be 1
    // after the second show closes.
    EXPECT_EQ(firstClose(), 1) << "the replaced caller is released";

    f.sdk->GrantReward();
    f.sdk->Close(AdFormat::Rewarded);
    EXPECT_EQ(firstReward(), 0) << "no callback of the earlier show runs for the later one";
    EXPECT_EQ(firstClose(), 1);
    // The reward and the close both go to the callbacks of the show that is up now, once each.
    EXPECT_EQ(secondReward(), 1);
    EXPECT_EQ(secondClose(), 1);
}

TEST(AdsRewarded, RewardCloseAndReloadGoOnWhileTheGameIsPaused) {
    AdsFixture f;
    // Queued for the reload after the close, so that readiness at the end can be used as proof
    // that the reload ran.
    f.sdk->rewardedScript.loadAnswers = {Load::Fill};
    CallCounter reward;
    Time::timeScale = 0;  // an in-game booster pauses before the advertisement and resumes in onClose
    f.ads->ShowRewarded(
        reward.fn(), [] { Time::timeScale = 1; }, "GetBooster_Shield");
    f.sdk->GrantReward();
    f.sdk->Close(AdFormat::Rewarded);
    EXPECT_EQ(reward(), 1);
    // The close callback sets the scale back to 1, so this value shows that it ran although the
    // game was paused.
    EXPECT_EQ(Time::timeScale, 1);

    // Paused again before the half second has passed. A delay counted in scaled time would not
    // end, and the check below would fail.
    Time::timeScale = 0;
    f.game.RunFor(1);
    EXPECT_TRUE(f.sdk->IsRewardedReady("")) << "the reload 0.5 s after the close ran in real time";
    // The scale is global and would otherwise stay at 0 after this test.
    Time::timeScale = 1;
}

TEST(AdsRewarded, WithBackfillTheRewardRestartsTheCappingAndTheCloseIsPassedOn) {
    class PayingBackfill : public BackfillAds {
    public:
        void ShowInterstitial(std::function<void()> actionDone, const std::string&, bool) override {
            actionDone();
        }
        // Answers inside the call, reward before close. The close callback is tested first because
        // it may be empty.
        void ShowRewarded(std::function<void()> callBack, std::function<void()> onClose,
                          const std::string& placement) override {
            placements.push_back(placement);
            callBack();
            if (onClose) onClose();
        }
        std::vector<std::string> placements;
    };
    AdsFixture f;
    auto backfill = std::make_unique<PayingBackfill>();
    // Taken before the move. Handing over the unique_ptr changes the owner but not the address, so
    // this pointer stays usable while the manager keeps the back-fill.
    PayingBackfill* seen = backfill.get();
    f.ads->SetBackfill(std::move(backfill));
    f.ads->_isUseAdmobRewardBackFill = true;
    f.sdk->rewardedScript.ready = false;
    // With no load answered the mediation stays empty, so the request has to go to the back-fill.
    f.sdk->rewardedScript.defaultLoadAnswer = Load::Silent;
    CallCounter reward, close;
    f.ads->ShowRewarded(reward.fn(), close.fn(), "PanelFinal_ClaimMore");

    EXPECT_EQ(seen->placements, std::vector<std::string>{"PanelFinal_ClaimMore"});
    EXPECT_EQ(reward(), 1);
    EXPECT_EQ(close(), 1);
    // The mediation showed and closed nothing, so the new close time can only come from the
    // back-fill's callbacks.
    EXPECT_NEAR(f.ads->timeCloseAds(), Time::unscaledTime, 1e-6);
}
