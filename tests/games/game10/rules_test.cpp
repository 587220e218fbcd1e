// The plank game's rules as a player meets them: the drift, the taps, the hints and the needle, the fall,
// the win, the revive and the authored tuning.
#include "core/Static.h"
#include "core/result/UIButtonRevive.h"
#include "engine/base/StageJson.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "games/common/Autopilot.h"
#include "games/game10/PanelInGame.h"
#include "games/game10/UITapButton.h"
#include "tests/games/game10/Game10Fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Game10;

namespace {

/// Drawn frames a second a rule must not depend on.
constexpr int kDrawnRates[] = {30, 60, 120};
// Length of one logic frame in seconds. It stays 1/60 whatever the drawn rate, so amounts worked
// out from it hold at 30, 60 and 120.
constexpr float kTick = 1.0f / 60;

/// Started, on the plank past its start, with the drift frozen so only taps move the balance.
void OnThePlankStill(Game10Fixture& f) {
    // The order matters: the walker is placed and its drift stopped after play has begun, on the
    // live object. `_rangleBridge` holds the plank's start in x and its finish in y, both as world
    // z.
    f.LoadLevel();
    f.StartPlay();
    f.PlaceAt(f.player()->_rangleBridge.x + 1);
    f.player()->_speedChangeDirRandom = 0;
}

/// Runs until the revive offer shows, then grants the revive at once.
void FallAndRevive(Game10Fixture& f) {
    // Balance is upright at 0.5 and falls 0.4 to either side, so 0.95 lies past the right edge at
    // 0.9 and the walker drops without waiting for drift.
    f.player()->_currentVal = 0.95f;
    f.RunUntilReviveOffer(5);
    f.GrantRevive();
}

}  // namespace

TEST(Balance, TapsMoveTheBalanceOneFrameEachTowardTheirHalfOnlyOnThePlankAtAnyRate) {
    struct Case {
        const char* what;
        bool onPlank;
        bool right;
        int taps;
        float expected;  // change of balance, in taps' worth
    };
    const Case cases[] = {
        {"three taps on the right, on the plank", true, true, 3, 3},
        {"two taps on the left, on the plank", true, false, 2, -2},
        {"taps before the plank starts", false, true, 3, 0},
    };
    for (int hz : kDrawnRates)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << hz << " drawn frames a second");
            Game10Fixture f({.hz = hz});
            OnThePlankStill(f);
            // The walker keeps walking during the taps, so it starts 1.5 units short of the plank.
            // The check after the taps confirms that it had not stepped on by then.
            if (!c.onPlank) f.PlaceAt(f.player()->_rangleBridge.x - 1.5f);
            // A tap acts for one logic frame, so it is worth the tap speed times 1/60. At a speed
            // of 3 that is 0.05, and three taps on the right give 0.15.
            const float tap = f.player()->_speedChangeDirTap * kTick;
            const float before = f.player()->_currentVal;
            for (int i = 0; i < c.taps; ++i) {
                f.Tap(c.right);
                // 0.1 s is three drawn frames at the slowest rate, enough for the finger to go
                // down and up before the next tap is queued.
                f.game.RunFor(0.1);
            }
            if (!c.onPlank) {
                ASSERT_LT(f.player()->transform()->position().z, f.player()->_rangleBridge.x);
            }
            EXPECT_NEAR(f.player()->_currentVal - before, c.expected * tap, 1e-4f);
        }
}

TEST(Balance, AHeldFingerCorrectsOnceNotEveryFrame) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game10Fixture f({.hz = hz});
        OnThePlankStill(f);
        const float before = f.player()->_currentVal;
        // The finger stays down for 1 s and the run lasts 1.3 s, so the press and the release are
        // both covered. Correcting on every logic frame would add about 60 taps' worth instead of
        // one.
        InputInjector::Get().Hold({0.8f * static_cast<float>(Screen::width), 100}, 1.0f, 5);
        f.game.RunFor(1.3);
        EXPECT_NEAR(f.player()->_currentVal - before, f.player()->_speedChangeDirTap * kTick, 1e-4f);
    }
}

TEST(Balance, UntouchedTheDriftDropsTheWalkerAfterFourTenthsOverTheDriftSpeed) {
    for (int hz : kDrawnRates)
        for (int side : {1, -1}) {
            SCOPED_TRACE(testing::Message() << "side " << side << " at " << hz << " drawn frames a second");
            Game10Fixture f({.hz = hz});
            f.LoadLevel();
            f.StartPlay();
            f.PlaceAt(f.player()->_rangleBridge.x + 0.5f);
            const float drift = f.player()->_speedChangeDirRandom;
            // Time is counted in logic frames, 60 to the second at each drawn rate. The loop gives
            // up after 600 of them, which is 10 s.
            const int64_t start = Time::frameCount;
            while (!f.player()->fallen() && Time::frameCount - start < 600) {
                // The direction is set again before each frame, because the walker draws a new one
                // at random from time to time and a flip would lengthen the fall.
                f.player()->_dirRandom = side;
                f.RunLogicFrames(1);
            }
            ASSERT_TRUE(f.player()->fallen());
            // From 0.5 the edge is 0.4 away, so a drift of 0.2 a second takes 2 s, or 120 frames.
            // Two frames of slack are allowed.
            EXPECT_NEAR(static_cast<double>(Time::frameCount - start) / 60, 0.4 / drift, 2.0 / 60);
            EXPECT_EQ(f.player()->fellRight(), side > 0);
        }
}

TEST(Balance, TheHighlightedHintIsTheSideToTapAndTheNeedleShowsTheLean) {
    struct Case {
        float balance;
        bool rightLit;
    };
    // At 0.7 the walker leans right, so the left side is lit, and at 0.3 the reverse. Exactly
    // upright counts as the left side, so one hint is lit even at 0.5.
    const Case cases[] = {{0.7f, false}, {0.5f, false}, {0.3f, true}};
    Game10Fixture f;
    OnThePlankStill(f);
    PanelInGame* panel = f.player()->_panel;
    ASSERT_NE(panel, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "balance " << c.balance);
        f.player()->_currentVal = c.balance;
        // One frame lets the panel pick up the new balance, and with the drift stopped the value
        // is unchanged when the hints are read.
        f.RunLogicFrames(1);
        EXPECT_EQ(panel->UITapRight()->highlighted(), c.rightLit);
        EXPECT_EQ(panel->UITapLeft()->highlighted(), !c.rightLit);
        const Vector3 up = panel->_pointBar->up();
        // A turn by an angle moves the up vector to (-sin, cos), so this gives the needle's angle
        // back in degrees. The range runs from balance 0 to 1: from 60 to -60, a balance of 0.7
        // gives 60 - 84 = -24.
        const float angle = std::atan2(-up.x, up.y) * Mathf::Rad2Deg;
        const Vector2 r = panel->_rangePoint;
        EXPECT_NEAR(angle, r.x + c.balance * (r.y - r.x), 0.1f);
    }
}

TEST(Balance, AFallOnTheFinishLineIsALossAndNeverAlsoAWin) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game10Fixture f({.hz = hz});
        f.LoadLevel();
        f.StartPlay();
        int wins = 0;
        Connection c = f.master()->OnGameWin.Connect([&] { ++wins; });
        // One step forward crosses the finish from here, while the balance set next is already
        // past the edge. The fall and the win thus compete at the same moment.
        f.PlaceAt(f.player()->_rangleBridge.y - 1e-3f);
        f.player()->_currentVal = 0.95f;
        f.RunUntilReviveOffer(5);
        // Two more seconds after the offer give a delayed win time to appear.
        f.game.RunFor(2);
        EXPECT_EQ(wins, 0);
        EXPECT_EQ(f.losses(), 1);
        EXPECT_TRUE(f.player()->fallen());
    }
}

TEST(Balance, AFallEndsInTheWaterWithASplashToItsSide) {
    Game10Fixture f;
    OnThePlankStill(f);
    f.player()->_currentVal = 0.05f;
    f.game.RunFor(2.5);
    const Vector3 p = f.player()->transform()->position();
    // The resting place is the fall offset with x turned negative for a fall to the left. The
    // height is the same for both sides.
    EXPECT_NEAR(p.x, -f.player()->_fallOffset.x, 1e-3f);
    EXPECT_NEAR(p.y, f.player()->_fallOffset.y, 1e-3f);
    EXPECT_TRUE(f.player()->_fxSplash_L->activeSelf());
    EXPECT_FALSE(f.player()->_fxSplash_R->activeSelf());
    EXPECT_EQ(f.losses(), 1);
}

TEST(Balance, ARevivePutsTheWalkerUprightWhereItFellWithStrongerTapsAndNothingOfTheFallLeft) {
    Game10Fixture f;
    OnThePlankStill(f);
    // The tap speed is read before the fall, because the revive multiplies it on the live walker.
    const float tap = f.player()->_speedChangeDirTap;
    const float z = f.player()->transform()->position().z;
    FallAndRevive(f);
    // Past the end of the fall's move and its splash.
    f.game.RunFor(2);
    const Vector3 p = f.player()->transform()->position();
    EXPECT_TRUE(f.player()->_isActive);
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.y, 0, 1e-4f);
    // The walker sets off again after the grant, so its position is bounded instead of matched:
    // ahead of where it stood before the fall, but by less than four seconds of walking.
    EXPECT_GT(p.z, z);
    EXPECT_LT(p.z, z + 4 * f.player()->_speedMove);
    // The drift is still stopped, so the upright 0.5 given by the revive is unchanged two seconds
    // later.
    EXPECT_NEAR(f.player()->_currentVal, 0.5f, 1e-4f);
    EXPECT_NEAR(f.player()->_speedChangeDirTap, tap * f.player()->_reviveTapFactor, 1e-4f);
    EXPECT_FALSE(f.player()->_fxSplash_R->activeSelf()) << "the fall's pending splash still played";
    EXPECT_EQ(f.losses(), 1);
    EXPECT_EQ(f.master()->TypeStateGame, TypeStateGame::Playing);
}

TEST(Balance, AReviveLeavesOneDriftSequence) {
    Game10Fixture f;
    // A drift interval longer than the revive offer takes, so the sequence running at the fall is still
    // waiting when the revive comes.
    Game10Def::Current().walker.timeRandomChangeDir = 3;
    f.LoadLevel();
    f.StartPlay();
    f.PlaceAt(f.player()->_rangleBridge.x + 0.5f);
    FallAndRevive(f);
    // Without drift the walker stays up for the whole wait. Draws go on and are counted even
    // though they no longer move the balance.
    f.player()->_speedChangeDirRandom = 0;
    const int before = f.player()->driftDraws();
    f.game.RunFor(9);
    ASSERT_TRUE(f.player()->_isActive);
    // 9 s at one draw every 3 s makes 3, plus one for where the count starts in the interval. A
    // second sequence left from before the fall would bring it to about 6.
    EXPECT_LE(f.player()->driftDraws() - before, 4) << "one draw every 3 s";
}

TEST(Balance, ReachingTheFinishWalksOnTurnsAndWins) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game10Fixture f({.hz = hz});
        OnThePlankStill(f);
        const float finish = f.player()->_rangleBridge.y;
        f.PlaceAt(finish - 0.05f);
        // The win state comes after the walk beyond the finish, so the position read next is the
        // end of that walk and not the line itself.
        f.game.RunUntil([&] { return f.master()->TypeStateGame == TypeStateGame::GameWin; }, 3, "the win");
        EXPECT_NEAR(f.player()->transform()->position().z, finish + f.player()->_winWalkDistance, 0.1f);
        EXPECT_EQ(f.losses(), 0);
    }
}

TEST(Balance, TheSpeedBoostersBeforeAndDuringPlayEachMakeTheWalkerFaster) {
    Game10Fixture f({.ads = true});
    f.LoadLevel();
    const float base = Game10Def::Current().walker.speedMove;
    const float gain = 1 + Game10Def::Current().boosterIncreaseValue;
    f.game.RunUntil([] { return Autopilot::IsShown("Booster_SpeedUp"); }, 5, "the pre-game booster");
    ASSERT_TRUE(f.Press("Booster_SpeedUp"));
    // Using the booster starts play by itself, so the start button is not tapped in this test.
    f.game.RunUntil([&] { return f.player()->_isActive; }, 5, "the booster to start play");
    EXPECT_FLOAT_EQ(f.player()->_speedMove, base * gain);

    f.game.RunFor(1.5);  // the next rewarded advertisement loads
    f.game.RunUntil([] { return Autopilot::IsShown("BoosterIngame_SpeedUp"); }, 5, "the in-game booster");
    ASSERT_TRUE(f.Press("BoosterIngame_SpeedUp"));
    // The button going away is the sign that the reward was granted, and the speed is read after
    // that.
    f.game.RunUntil([] { return !Autopilot::IsShown("BoosterIngame_SpeedUp"); }, 5, "the booster to be used");
    // The gains multiply: with an increase of 0.2, two boosters give 1.2 x 1.2 = 1.44 times the
    // base speed, not 1.4.
    EXPECT_FLOAT_EQ(f.player()->_speedMove, base * gain * gain);
    // The walker really walks faster.
    const float z = f.player()->transform()->position().z;
    f.player()->_speedChangeDirRandom = 0;
    // 60 logic frames are one second, so the distance covered equals the speed. The drift is
    // stopped first so that a fall cannot cut the walk short.
    f.RunLogicFrames(60);
    EXPECT_NEAR(f.player()->transform()->position().z - z, base * gain * gain, 1e-3f);
}

TEST(Balance, TheShippedTuningIsFairAndReadsWhole) {
    // The definition is loaded afresh instead of taken from `Current()`, which other tests change.
    const Game10Def d = Game10Def::Load();
    const WalkerDef& w = d.walker;
    // A tap outweighs a second of drift by a little: three or four taps a second hold the walker.
    const float tap = w.speedChangeDirTap / 60;
    EXPECT_GT(3 * tap, w.speedChangeDirRandom);
    // A tenth is a quarter of the 0.4 between upright and a fall.
    EXPECT_LT(tap, 0.1f) << "one tap must not swing the walker from upright to a fall";
    // Plank length over walking speed: 40 units at 2 a second would take 20 s, within the limits
    // below.
    const float plankSeconds = (w.rangleBridge.y - w.rangleBridge.x) / w.speedMove;
    EXPECT_GT(plankSeconds, 10);
    EXPECT_LT(plankSeconds, 40);
    EXPECT_GE(d.scene.plankRange.y, w.rangleBridge.y + d.sequence.winWalkDistance)
        << "the win walk ends on the plank or the far bank, not over the water";
}
