// The revive offer: countdown to a final loss, accept with and without a reward, decline, late answers,
// double taps, and a second offer when the scene allows two revives.
#include "core/result/UIButtonRevive.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/core/result/EndOfLevelFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Show = ScriptedMediationAds::ShowAnswer;

namespace {

/// A level that has just reported its first loss: the offer is up and the state still Playing.
struct LostOnce : EndOfLevelFixture {
    // Enters, starts and loses in that order. The options go to the fixture first, so the scripted
    // ad answers are in place before a button is pressed. Two frames then pass before a test reads
    // the offer.
    explicit LostOnce(EndOfLevelOptions options = {}) : EndOfLevelFixture(options) {
        EnterLevel(0);
        gm()->StartGame();
        gm()->GameOver();
        game.RunFrames(2);
    }
    // While an offer is pending the state stays Playing, so GameOver is what tells a final loss
    // from one that can still be revived.
    bool Final() const { return gm()->TypeStateGame == TypeStateGame::GameOver; }
};

}  // namespace

// Ten down to zero is eleven labels of one second each, so the offer lasts 11 s and not 10: the
// "0" has its own second before the loss becomes final.
TEST(ReviveOffer, TheCountdownShowsTenToZeroThenTheLossIsFinal) {
    LostOnce f;
    std::vector<bool> shown;
    // Connected after the offer has opened, so its opening is not recorded and the list should end
    // up holding just the one hide.
    UIButtonRevive::OnShowHide.Connect([&](bool on) { shown.push_back(on); });
    // Read two frames after the loss, about 0.03 s at 60 frames a second, which the 0.1 s
    // tolerance below absorbs.
    const double opened = Time::time;
    ASSERT_TRUE(f.offer()->isShowing());
    EXPECT_EQ(f.gm()->TypeStateGame, TypeStateGame::Playing);
    EXPECT_EQ(f.offer()->tmpTimer->text, "10");
    // The level is not told of a loss that can still be revived; its count moves when the loss
    // becomes final.
    EXPECT_EQ(f.level()->overs, 0);

    // 10.3 s falls inside the last label, which runs from 10 to 11 s: the bar is already empty but
    // the offer is still open.
    f.game.RunFor(10.3);
    EXPECT_TRUE(f.offer()->isShowing());
    EXPECT_EQ(f.offer()->tmpTimer->text, "0");
    EXPECT_FLOAT_EQ(f.offer()->imgProgress->fillAmount, 0.0f);

    f.game.RunUntil([&] { return f.Final(); }, 2, "the offer to run out");
    EXPECT_NEAR(Time::time - opened, 11.0, 0.1);
    EXPECT_FALSE(f.offer()->isShowing());
    EXPECT_FALSE(f.offer()->main->activeSelf());
    EXPECT_EQ(f.level()->overs, 1);
    EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Lose);
    EXPECT_EQ(f.Count("Game_Failed", "GameName", "99_Test"), 1);
    EXPECT_THAT(shown, ElementsAre(false));
    EXPECT_THAT(ReviveJournal(), IsEmpty());
}

// The rewarded ad keeps its default script, which has to finish inside Press: the journal is read
// straight afterwards, without running a frame.
TEST(ReviveOffer, AcceptedWithARewardRevivesInAttachOrderAndPlayGoesOn) {
    LostOnce f;
    f.game.RunFor(3);
    ASSERT_TRUE(f.Press(UIButtonRevive::kPlacementAccept));
    EXPECT_THAT(ReviveJournal(), ElementsAre("controller", "actor"));
    EXPECT_FALSE(f.offer()->isShowing());
    EXPECT_EQ(f.gm()->TypeStateGame, TypeStateGame::Playing);
    EXPECT_EQ(f.Count("Revive", "GameName", "99_Test"), 1);
    EXPECT_EQ(f.Clicks(UIButtonRevive::kPlacementAccept), 1);
    EXPECT_EQ(f.Requests("rewarded_call_show", UIButtonRevive::kPlacementAccept), 1);

    // Nothing left of the first offer's countdown; the next loss is final without an offer.
    f.game.RunFor(12);
    // The 12 s run is longer than the whole 11 s countdown, so a timer that outlived the accept
    // would have ended the level by now.
    EXPECT_EQ(f.gm()->TypeStateGame, TypeStateGame::Playing);
    // The one revive is spent, so this call ends the level at once, with no frame in between. The
    // count is 1 and not 2 because the revived loss did not reach the level.
    f.gm()->GameOver();
    EXPECT_TRUE(f.Final());
    EXPECT_FALSE(f.offer()->isShowing());
    EXPECT_EQ(f.level()->overs, 1);
}

TEST(ReviveOffer, DecliningGoesThroughAnInterstitialAndIsFinal) {
    LostOnce f;
    // The default interstitial script completes within the press, so the loss is already final on
    // the next line.
    ASSERT_TRUE(f.Press(UIButtonRevive::kPlacementNothanks));
    EXPECT_TRUE(f.Final());
    EXPECT_FALSE(f.offer()->isShowing());
    EXPECT_EQ(f.level()->overs, 1);
    EXPECT_EQ(f.Requests("inters_call_show", UIButtonRevive::kPlacementNothanks), 1);
    EXPECT_EQ(f.Clicks(UIButtonRevive::kPlacementNothanks), 1);
    EXPECT_THAT(ReviveJournal(), IsEmpty());
}

TEST(ReviveOffer, TheCountdownHoldsWhileTheAdIsOpenAndGoesOnWhenItClosesWithoutAReward) {
    // Manual leaves the ad open until the test closes it or grants the reward, which gives time to
    // look at the offer behind it.
    LostOnce f({.rewarded = Show::Manual});
    // 2.5 s stops in the middle of a label, so the text saved next cannot change through a frame
    // more or less.
    f.game.RunFor(2.5);
    const std::string before = f.offer()->tmpTimer->text;
    ASSERT_TRUE(f.Press(UIButtonRevive::kPlacementAccept));
    ASSERT_TRUE(f.sdk->rewardedScript.showing);
    EXPECT_TRUE(f.offer()->isAdOpen());
    EXPECT_FALSE(f.Interactable(UIButtonRevive::kPlacementNothanks));

    f.game.RunFor(30);  // far longer than the whole countdown
    EXPECT_TRUE(f.offer()->isShowing());
    EXPECT_EQ(f.offer()->tmpTimer->text, before);
    EXPECT_EQ(f.gm()->TypeStateGame, TypeStateGame::Playing);

    f.sdk->Close(AdFormat::Rewarded);
    f.game.RunFrames(1);
    EXPECT_FALSE(f.offer()->isAdOpen());
    EXPECT_TRUE(f.Interactable(UIButtonRevive::kPlacementAccept));
    EXPECT_TRUE(f.Interactable(UIButtonRevive::kPlacementNothanks));
    // Two seconds cross at least one label change, wherever within its second the countdown was
    // held.
    f.game.RunFor(2);
    EXPECT_NE(f.offer()->tmpTimer->text, before);
    // About 6.5 s are left here: 11 less the 2.5 before the ad and the 2 after it. The 30 s behind
    // the ad do not count.
    f.game.RunUntil([&] { return f.Final(); }, 11, "the resumed countdown to run out");
    EXPECT_THAT(ReviveJournal(), IsEmpty());
}

TEST(ReviveOffer, ARewardAfterTheOfferHasClosedRevivesNothing) {
    struct Case {
        const char* name;
        // Brings the level to its final loss while the reward asked for by the accept is still
        // outstanding.
        std::function<void(LostOnce&)> closeTheOffer;
        // Handed to GrantReward; set for the case in which the ad has already closed before its
        // reward arrives.
        bool rewardEvenIfClosed;
    };
    const Case cases[] = {
        {"the game reports a second loss while the ad is up",
         [](LostOnce& f) {
             // A loss reported while the offer is open is not offered again: it closes the offer
             // and becomes the final one.
             f.gm()->GameOver();
             f.game.RunFrames(1);
         },
         false},
        {"the ad closes without a reward and the countdown runs out",
         [](LostOnce& f) {
             f.sdk->Close(AdFormat::Rewarded);
             f.game.RunUntil([&] { return f.Final(); }, 12, "the countdown to run out");
         },
         true},
    };
    for (const Case& c : cases) {
        LostOnce f({.rewarded = Show::Manual});
        ASSERT_TRUE(f.Press(UIButtonRevive::kPlacementAccept)) << c.name;
        c.closeTheOffer(f);
        // The loss must be final before the reward is granted, or the checks after it would prove
        // nothing about a late one.
        ASSERT_TRUE(f.Final()) << c.name;
        EXPECT_FALSE(f.offer()->isShowing()) << c.name;

        f.sdk->GrantReward(c.rewardEvenIfClosed);
        f.game.RunFrames(2);
        EXPECT_THAT(ReviveJournal(), IsEmpty()) << c.name;
        EXPECT_TRUE(f.Final()) << c.name;
        EXPECT_EQ(f.Count("Revive", "GameName", "99_Test"), 0) << c.name;
        // Still one: the late reward neither takes back the end of the level nor reports it again.
        EXPECT_EQ(f.level()->overs, 1) << c.name;
    }
}

TEST(ReviveOffer, ADoubleTapAsksForOneAdvertisementAndActsOnce) {
    struct Case {
        const char* button;
        // The format under test is Manual, so its ad is still open when the second tap lands. A
        // script that completes at once could settle the first tap before the second.
        Show interstitial, rewarded;
        AdFormat format;
    };
    const Case cases[] = {
        {UIButtonRevive::kPlacementAccept, Show::Complete, Show::Manual, AdFormat::Rewarded},
        {UIButtonRevive::kPlacementNothanks, Show::Manual, Show::Complete, AdFormat::Interstitial},
    };
    for (const Case& c : cases) {
        LostOnce f({.interstitial = c.interstitial, .rewarded = c.rewarded});
        f.DoubleTap(c.button);
        // The other button is locked too: a tap on it does nothing while the first answer is due.
        const bool accept = std::string(c.button) == UIButtonRevive::kPlacementAccept;
        EXPECT_FALSE(
            f.Interactable(accept ? UIButtonRevive::kPlacementNothanks : UIButtonRevive::kPlacementAccept))
            << c.button;
        EXPECT_EQ(f.sdk->Script(c.format).showRequests, 1) << c.button;
        if (accept) {
            // Reward first, then close: the revive depends on the reward having arrived, as a
            // close without one lets the countdown go on.
            f.sdk->GrantReward();
            f.sdk->Close(AdFormat::Rewarded);
            EXPECT_THAT(ReviveJournal(), ElementsAre("controller", "actor")) << c.button;
        } else {
            f.sdk->Close(AdFormat::Interstitial);
            EXPECT_TRUE(f.Final()) << c.button;
            EXPECT_EQ(f.level()->overs, 1) << c.button;
        }
        // Frames run before the clicks are counted, so a second tap handled late would show up as
        // well.
        f.game.RunFrames(2);
        EXPECT_EQ(f.Clicks(c.button), 1) << c.button;
    }
}

TEST(ReviveOffer, TheCountdownRunningOutDuringTheDeclineInterstitialEndsTheLevelOnce) {
    LostOnce f({.interstitial = Show::Manual});
    ASSERT_TRUE(f.Press(UIButtonRevive::kPlacementNothanks));
    ASSERT_TRUE(f.sdk->interstitialScript.showing);
    // Declining does not end the level by itself; the end waits for the interstitial to close or,
    // as here, for the countdown.
    EXPECT_FALSE(f.Final());
    // Unlike the rewarded ad, an open interstitial does not hold the countdown, so the loss
    // becomes final behind it.
    f.game.RunUntil([&] { return f.Final(); }, 12, "the countdown to run out");
    EXPECT_EQ(f.level()->overs, 1);

    // The close now answers a decline whose level is already over; both the level's count and the
    // failure event must stay at one.
    f.sdk->Close(AdFormat::Interstitial);
    f.game.RunFrames(2);
    EXPECT_TRUE(f.Final());
    EXPECT_EQ(f.level()->overs, 1);
    EXPECT_EQ(f.Count("Game_Failed", "GameName", "99_Test"), 1);
}

TEST(ReviveOffer, WithTwoRevivesARunOutOfferOpensTheNextOne) {
    EndOfLevelFixture f;
    f.EnterLevel(0);
    // Set before the loss, which is why this test does not use LostOnce: there the level would
    // already have lost with the default count.
    f.level()->SetReviveCount(2);
    f.gm()->StartGame();
    f.gm()->GameOver();
    f.game.RunUntil([&] { return f.offer()->tmpTimer->text == "0"; }, 11,
                    "the first countdown's last second");
    // The "0" stays for one second, so 1.1 s ends the first offer and lands about 0.1 s into the
    // second, whose label is still "10".
    f.game.RunFor(1.1);
    EXPECT_TRUE(f.offer()->isShowing());
    EXPECT_EQ(f.offer()->tmpTimer->text, "10");
    EXPECT_EQ(f.gm()->TypeStateGame, TypeStateGame::Playing);
    EXPECT_TRUE(f.Interactable(UIButtonRevive::kPlacementAccept));
    ASSERT_TRUE(f.Press(UIButtonRevive::kPlacementAccept));
    EXPECT_THAT(ReviveJournal(), ElementsAre("controller", "actor"));
}

TEST(ReviveOffer, AnOfferSwitchedOffMakesTheFirstLossFinalInsteadOfFreezingTheGame) {
    EndOfLevelFixture f;
    f.EnterLevel(0);
    // Switched off before the loss, so no countdown could run to end the level; GameOver has to
    // make the loss final within the call.
    f.offer()->gameObject()->SetActive(false);
    f.gm()->StartGame();
    f.gm()->GameOver();
    EXPECT_EQ(f.gm()->TypeStateGame, TypeStateGame::GameOver);
    EXPECT_EQ(f.level()->overs, 1);
    EXPECT_TRUE(f.game.log().Contains(LogLevel::Warning, "is switched off; the loss is final"));
}
