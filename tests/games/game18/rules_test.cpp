// The rope game's rules as a player meets them: the queue, holding to walk and tapping to jump, the rope's
// strikes, the countdown and its volley, the shield and speed boosters, and the revive.
#include "core/Static.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Text.h"
#include "games/common/Autopilot.h"
#include "platform/ads/ScriptedMediationAds.h"
#include "tests/games/game18/Game18Fixture.h"

#include <gtest/gtest.h>

using namespace Game18;

namespace {

// Plays headless levels of the rope game and reads the outcome from the player, the rope, the
// queue and the countdown. Where a strike must come at an exact moment, a test freezes the rope at
// the top, places the player and sets the phase by hand, so the level's own turning does not
// decide it. Walking and jumping go in as touches, while the time-out and some boosters are called
// on the control directly. Tests whose result must not depend on drawing speed build a new level
// for each of the rates below.
constexpr int kDrawnRates[] = {30, 60, 120};

/// Started, with the rope standing still at the top of its turn.
void StartedStill(Game18Fixture& f) {
    f.LoadLevel();
    f.StartPlay();
    // Phase 0 is the lowest point and 0.5 the top, so a rope paused at 0.5 strikes nobody until a
    // test turns it again.
    f.rope()->Pause();
    f.rope()->SetPhase(0.5f);
}

/// Runs until the rope is `seconds` before its lowest point.
void RunUntilBeforeBottom(Game18Fixture& f, float seconds) {
    // The phase check keeps the wait to the falling half of the turn, 0.5 to 1, so it cannot end
    // while the rope is still rising. The rope must be playing, or the wait runs out after 5
    // seconds.
    f.game.RunUntil([&] { return f.rope()->SecondsToBottom() <= seconds && f.rope()->phase() > 0.5f; }, 5,
                    "the rope coming down");
}

/// Struck by the rope where it stands, the rope then still.
void StrikePlayer(Game18Fixture& f) {
    // Returns without checking that the strike landed, because the shield and immunity tests use
    // it to show that one does not. One logic frame at the lowest point is enough, and stopping at
    // the top again keeps later running time from bringing another strike.
    f.PlaceAlone(f.rope()->def.z);
    f.rope()->SetPhase(0);
    f.rope()->Play();
    f.RunLogicFrames(1);
    f.rope()->Pause();
    f.rope()->SetPhase(0.5f);
}

}  // namespace

TEST(RopeJump, TheQueuePutsThreeToFiveInFrontOfThePlayerWithTheirGaps) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Game18Fixture f({.seed = seed});
        f.LoadLevel();
        // With an index of 4, contestants 0 to 3 stand ahead of the player with gaps of 2.5, and 4
        // onward stand behind with gaps of 1. Contestant 3 is then in front of the player, the
        // player is in front of contestant 4, and contestant 0 has nobody ahead.
        const int index = f.control()->playerIndex();
        EXPECT_GE(index, 3);
        EXPECT_LE(index, 5);
        const BotManager* m = f.bots();
        // Six contestants with an index of at most 5 leave at least one behind the player, so both
        // sides of the queue are checked.
        ASSERT_GE(m->BotAmount(), 6);
        EXPECT_EQ(static_cast<int>(m->botsInFrontPlayer.size()), index);
        EXPECT_EQ(f.player()->gamerInFront, m->botControllers[static_cast<size_t>(index - 1)]);
        for (int i = 0; i < m->BotAmount(); ++i) {
            const BotController* b = m->botControllers[static_cast<size_t>(i)];
            EXPECT_FLOAT_EQ(b->minDistanceBetweenGamer, i < index ? 2.5f : 1.0f) << "contestant " << i;
            const GamerController* front = nullptr;
            if (i == index)
                front = f.player();
            else if (i > 0)
                front = m->botControllers[static_cast<size_t>(i - 1)];
            EXPECT_EQ(b->gamerInFront, front) << "contestant " << i;
        }
        // Walking lowers z, so a smaller z lies beyond the checkpoint.
        EXPECT_LT(m->def.endPos.z, m->def.checkpointZ) << "routines end beyond the checkpoint";
    }
}

TEST(RopeJump, HoldingWalksAQuickTapJumpsAndAHeldFingerNeverJumpsAtAnyRate) {
    struct Case {
        const char* what;
        bool hold;
        bool tap;
        bool walked;
        bool jumped;
    };
    const Case cases[] = {
        {"a held finger walks", true, false, true, false},
        {"a quick tap jumps", false, true, false, true},
        {"a tap while another finger holds walks on without a jump", true, true, true, false},
    };
    for (int hz : kDrawnRates)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << hz << " drawn frames a second");
            Game18Fixture f({.hz = hz});
            StartedStill(f);
            f.PlaceAlone(10);
            if (c.hold) {
                f.Hold();
                // The finger has been down for 0.1 seconds before the tap, so the tap arrives
                // during a walk already under way.
                f.game.RunFor(0.1);
            }
            if (c.tap) {
                InputInjector::Get().Tap({0.3f * static_cast<float>(Screen::width), 300}, 6);
            }
            f.game.RunFor(0.3);
            // The player starts at z 10 and walks toward lower z, so 9.9 leaves 0.1 units of slack
            // before standing still would count as walking.
            EXPECT_EQ(f.player()->z() < 9.9f, c.walked);
            EXPECT_EQ(f.player()->jumps(), c.jumped ? 1 : 0);
        }
}

TEST(RopeJump, NobodyWalksThroughTheOneInFront) {
    Game18Fixture f;
    StartedStill(f);
    BotController* front =
        f.player()->gamerInFront ? static_cast<BotController*>(f.player()->gamerInFront) : nullptr;
    ASSERT_NE(front, nullptr);
    // The one in front is halted and made inactive so that the z read below stays true for the
    // whole test.
    front->Stop();
    front->isActive = false;
    const float frontZ = front->z();
    // Starting 3 units back leaves the player room to walk up before the gap stops it.
    f.player()->transform()->SetPosition({0, 0, frontZ + 3});
    f.Hold();
    f.game.RunFor(2);
    EXPECT_NEAR(f.player()->z(), frontZ + f.player()->minDistanceBetweenGamer, 0.06f);
    front->isDied = true;
    f.game.RunFor(0.5);
    EXPECT_LT(f.player()->z(), frontZ) << "a fallen one in front no longer blocks";
}

TEST(RopeJump, TheLowRopeStrikesAWalkerWhoDoesNotJumpAndMissesOneWhoJumpsAtAnyRate) {
    for (int hz : kDrawnRates)
        for (bool jump : {false, true}) {
            SCOPED_TRACE(testing::Message() << (jump ? "jumping" : "walking on") << " at " << hz << " Hz");
            Game18Fixture f({.hz = hz});
            StartedStill(f);
            // Walking in as the rope rises.
            f.rope()->SetPhase(0.1f);
            // The zone reaches zoneHalf to each side of the rope's z. The player starts 0.05
            // outside the near edge, so it has to walk in.
            f.PlaceAlone(f.rope()->def.z + f.rope()->def.zoneHalf + 0.05f);
            f.rope()->Play();
            f.Hold();
            if (jump) {
                // Taking off 0.35 seconds before the lowest point has the player in the air as the
                // rope passes.
                RunUntilBeforeBottom(f, 0.35f);
                // A tap during a hold does not jump, so the finger is lifted first. The new hold
                // then carries the player on through the zone.
                f.Lift();
                f.Tap();
                f.Hold();
            }
            // Either a strike or reaching the far edge ends the wait, so both cases share it and
            // the checks below tell them apart.
            f.game.RunUntil(
                [&] {
                    return f.player()->isDied || f.player()->z() < f.rope()->def.z - f.rope()->def.zoneHalf;
                },
                6, "the zone crossed or a strike");
            EXPECT_EQ(f.player()->dieByRope, !jump);
            if (jump) {
                EXPECT_EQ(f.player()->jumps(), 1);
            }
        }
}

TEST(RopeJump, AStrikeShortlyBeforeTheTimeOutReportsOneLossAndTheReviveHolds) {
    Game18Fixture f;
    StartedStill(f);
    // The count passes 2, 1 and 0 and ends one second after zero, about 3 seconds from here.
    f.countdown()->Play(2);
    StrikePlayer(f);
    ASSERT_TRUE(f.player()->dieByRope);
    // The volley comes while the player lies struck: nothing more happens to it, and the loss is
    // reported as the strike set it, not again after the shot.
    f.game.RunUntil([&] { return !f.countdown()->running(); }, 5, "the time-out");
    // About 3 seconds of the delay have gone by now, so roughly loseDelay - 3 remain and the limit
    // leaves half a second to spare. A delay started afresh by the volley would not fit.
    f.RunUntilReviveOffer(f.player()->flow.loseDelay - 2.5);
    EXPECT_EQ(f.losses(), 1);
    f.GrantRevive();
    EXPECT_EQ(f.countdown()->RemainingSeconds(), 9) << "after the time-out: -1 + 10";
    // Six seconds is less than the 9 left on the countdown, so another time-out cannot fall inside
    // this wait.
    f.game.RunFor(6);
    EXPECT_TRUE(f.player()->isActive) << "no stale report follows an accepted revive";
    EXPECT_FALSE(f.player()->isDied);
    EXPECT_EQ(f.losses(), 1);
    EXPECT_FALSE(f.ReviveShown());
}

TEST(RopeJump, TheTimeOutShootsOnlyThoseStillOnTheLane) {
    Game18Fixture f;
    StartedStill(f);
    BotManager* m = f.bots();
    BotController* finished = m->botControllers[0];
    BotController* struck = m->botControllers[1];
    finished->Finish();
    // Immunity is set to zero first so that it cannot swallow the strike, and the assert confirms
    // that the strike counted.
    struck->IgnoreRope(0);
    struck->StruckByRope();
    ASSERT_TRUE(struck->isDied);
    f.control()->TimeOut();
    EXPECT_FALSE(finished->isDied) << "a finished contestant is not shot";
    EXPECT_TRUE(finished->isWin);
    // Contestants 0 and 1 are the finished and the struck one, so the rest of the queue starts at
    // 2.
    for (int i = 2; i < m->BotAmount(); ++i)
        EXPECT_TRUE(m->botControllers[static_cast<size_t>(i)]->isDied);
    EXPECT_TRUE(f.player()->isDied);
    // dieByRope tells a strike from a shot: the player is dead here, but not by the rope.
    EXPECT_FALSE(f.player()->dieByRope);
}

TEST(RopeJump, AWonPlayerIsNotShotAndTheWinIsReported) {
    Game18Fixture f;
    StartedStill(f);
    // Only 0.02 units short of the checkpoint, so a brief walk wins.
    f.PlaceAlone(f.bots()->def.checkpointZ + 0.02f);
    f.Hold();
    f.game.RunUntil([&] { return f.player()->isWin; }, 3, "the checkpoint");
    f.control()->TimeOut();
    EXPECT_FALSE(f.player()->isDied);
    EXPECT_EQ(f.RunUntilLevelEnds(20), TypeStateGame::GameWin);
    EXPECT_EQ(f.losses(), 0);
}

TEST(RopeJump, AReviveAfterAStrikeStandsThePlayerUpWhereItFellWithTwoSecondsOfImmunity) {
    Game18Fixture f;
    StartedStill(f);
    // A long count keeps the time-out away from the strikes and waits below.
    f.countdown()->Play(25);
    StrikePlayer(f);
    const float fellAt = f.player()->z();
    f.RunUntilReviveOffer(10);
    const int left = f.countdown()->RemainingSeconds();
    f.GrantRevive();
    EXPECT_EQ(f.countdown()->RemainingSeconds(), left + 10);
    EXPECT_FLOAT_EQ(f.player()->z(), fellAt);
    EXPECT_TRUE(f.player()->isActive);
    // Within the immunity the low rope passes; after it, it strikes again.
    StrikePlayer(f);
    EXPECT_FALSE(f.player()->isDied);
    // Just past the two seconds of immunity, so the same strike that was ignored above must now
    // count.
    f.game.RunFor(2.1);
    StrikePlayer(f);
    EXPECT_TRUE(f.player()->dieByRope);
}

TEST(RopeJump, TheShieldAbsorbsOneStrikeThenTheRopeIsDeadlyAgain) {
    Game18Fixture f;
    StartedStill(f);
    f.control()->Shield();
    ASSERT_TRUE(f.player()->shield);
    StrikePlayer(f);
    EXPECT_FALSE(f.player()->isDied) << "the shield took it";
    EXPECT_EQ(f.player()->shieldMaterial->color, f.player()->shieldBrokenColor) << "and shows broken";
    // A broken shield stays on the player for a while in its broken colour, so the colour is
    // checked before this wait and the removal after it.
    f.game.RunFor(1.6);
    EXPECT_FALSE(f.player()->shield);
    EXPECT_TRUE(f.player()->shieldBoosterButton->activeSelf()) << "the shield button is back";
    StrikePlayer(f);
    EXPECT_TRUE(f.player()->dieByRope);
}

TEST(RopeJump, TheInGameShieldPausesTheRopeAndOnlyARewardGivesIt) {
    struct Case {
        const char* what;
        bool rewarded;
    };
    const Case cases[] = {{"watched to the reward", true}, {"closed early", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game18Fixture f({.ads = true});
        // The advertisement stays open until the test closes it, which leaves time to look at the
        // paused game.
        f.sdk->rewardedScript.showAnswer = ScriptedMediationAds::ShowAnswer::Manual;
        f.LoadLevel();
        f.StartPlay();
        // The rope is left turning in this test, because its stopping and starting again is what
        // is checked.
        f.player()->SetGamerInFront(nullptr);
        f.player()->transform()->SetPosition({0, 0, 12});
        ASSERT_TRUE(f.Press("BoosterIngame_Shield"));
        f.game.RunFor(0.2);
        EXPECT_FALSE(f.rope()->playing()) << "the rope waits under the advertisement";
        EXPECT_EQ(Time::timeScale, 0.0f);
        // The reward has to come before the close; a close without it is the early exit that gives
        // no shield.
        if (c.rewarded) f.sdk->GrantReward();
        f.sdk->Close(AdFormat::Rewarded);
        f.game.RunFor(0.3);
        EXPECT_TRUE(f.rope()->playing());
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_EQ(f.player()->shield, c.rewarded);
        EXPECT_EQ(f.control()->shieldBooster, c.rewarded);
    }
}

TEST(RopeJump, TheSpeedBoosterMakesThePlayerFifteenPercentFasterAndItsButtonLeaves) {
    Game18Fixture f({.ads = true});
    f.LoadLevel();
    f.StartPlay();
    const float before = f.player()->moveSpeed;
    ASSERT_TRUE(f.Press("BoosterIngame_IncreaseSpeed"));
    f.game.RunFor(1);
    // A speed of 4 would become 4.6.
    EXPECT_NEAR(f.player()->moveSpeed, before * 1.15f, 1e-4f);
    EXPECT_FALSE(f.player()->speedBoosterButton->activeInHierarchy());
    // The rope rising over the player shows the shield's button, never the speed one again.
    f.player()->SetActiveBoosterButton();
    // activeSelf is the button's own flag, so a hidden parent cannot make this check pass.
    EXPECT_FALSE(f.player()->speedBoosterButton->activeSelf());
    EXPECT_TRUE(f.player()->shieldBoosterButton->activeSelf());
}

TEST(RopeJump, TheBoosterButtonsLeaveWhileTheRopeComesDownOverThePlayer) {
    Game18Fixture f;
    StartedStill(f);
    f.PlaceAlone(f.rope()->def.z + 1);
    // Starting 0.05 before downPhase makes the rope cross that mark while playing, and the
    // crossing is what hides the buttons.
    f.rope()->SetPhase(f.rope()->def.downPhase - 0.05f);
    f.rope()->Play();
    f.game.RunUntil([&] { return f.rope()->phase() > f.rope()->def.downPhase + 0.02f; }, 2, "the rope down");
    EXPECT_FALSE(f.player()->shieldBoosterButton->activeSelf());
    EXPECT_FALSE(f.player()->speedBoosterButton->activeSelf());
    f.Lift();
    // The player jumps the pass, and the buttons are back as the rope rises.
    RunUntilBeforeBottom(f, 0.35f);
    f.Tap();
    // The phase falls back to 0 at the lowest point. Without the upper bound, a phase of 0.9 on
    // the way down would already pass for a risen rope.
    f.game.RunUntil(
        [&] { return f.rope()->phase() > f.rope()->def.upPhase + 0.02f && f.rope()->phase() < 0.5f; }, 2,
        "the rope up");
    EXPECT_FALSE(f.player()->isDied);
    EXPECT_TRUE(f.player()->shieldBoosterButton->activeSelf());
    EXPECT_TRUE(f.player()->speedBoosterButton->activeSelf());
}

TEST(RopeJump, TheCountdownShowsWholeSecondsAndRunsOutOneSecondAfterZero) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " Hz");
        Game18Fixture f({.hz = hz});
        StartedStill(f);
        f.countdown()->Play(3);
        EXPECT_EQ(f.countdown()->timeText->text, "3");
        // Sixty logic frames make one second at every drawn rate. From 3, the count shows 2 after
        // 60 frames and 0 after 180, and reaches -1 with the shots after 240.
        f.RunLogicFrames(60);
        EXPECT_EQ(f.countdown()->timeText->text, "2");
        f.RunLogicFrames(120);
        EXPECT_EQ(f.countdown()->timeText->text, "0");
        EXPECT_FALSE(f.player()->isDied);
        f.RunLogicFrames(60);
        EXPECT_EQ(f.countdown()->RemainingSeconds(), -1);
        EXPECT_TRUE(f.player()->isDied) << "shot at the time-out";
    }
}

TEST(RopeJump, ALossStillWaitingWhenARevivesComesIsDropped) {
    Game18Fixture f;
    StartedStill(f);
    StrikePlayer(f);
    ASSERT_TRUE(f.player()->lossPending());
    f.game.RunFor(2);
    // Called directly while the loss is still pending, before any offer has been shown.
    f.control()->Revive();
    // Runs a second past the full delay, so a loss that had not been dropped would have been
    // counted by now.
    f.game.RunFor(f.player()->flow.loseDelay + 1);
    EXPECT_EQ(f.losses(), 0);
    EXPECT_TRUE(f.player()->isActive);
    EXPECT_FALSE(f.player()->isDied);
}
