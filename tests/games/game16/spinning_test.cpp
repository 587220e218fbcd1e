// The spinning top as a player meets it: a stop on the target spins it upright, a miss lands and the
// attempt repeats, a landing under the revive offer clears nothing, and every throw lands on the ground.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "games/common/Autopilot.h"
#include "games/game16/Game16Def.h"
#include "games/game16/SpinningTop.h"
#include "tests/games/game16/Game16Fixture.h"

#include <gtest/gtest.h>

using namespace Game16;

namespace {

constexpr int kDrawnRates[] = {30, 60, 120};

/// The top as the run's second challenge, open with its sliders moving (the first cleared on the way).
SpinningTopChallenge* OpenTop(Game16Fixture& f) {
    Game16Def::Current().challenges.challenge2 = {"SpinningTop"};
    f.StartRun();
    f.RunToChallenge(1);
    f.RunLogicFrames(90);
    if (auto* stone = dynamic_cast<StoneThrowingChallenge*>(f.openChallenge())) stone->TargetFall();
    f.RunToChallenge(2);
    auto* c = dynamic_cast<SpinningTopChallenge*>(f.openChallenge());
    if (!c) return nullptr;
    f.game.RunUntil([&] { return c->playCanvas->activeInHierarchy(); }, 5, "the top's input");
    return c;
}

/// Stops both sliders with the marker `gap` from the target, then throws.
void ThrowWithGap(SpinningTopChallenge* c, float gap) {
    c->selectIS->StopMove();
    c->correctIS->StopMove();
    c->correctIS->slider->SetValue(0.4f);
    c->selectIS->slider->SetValue(0.4f + gap);
    c->Throw();
}

}  // namespace

TEST(SixLegsTop, AStopOnTheTargetSpinsAndClosesAndAMissLandsAndRepeats) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE("hz " + std::to_string(hz));
        Game16Fixture f({.hz = hz});
        SpinningTopChallenge* c = OpenTop(f);
        ASSERT_NE(c, nullptr);
        const float range = c->rangeCorrectValue;
        ThrowWithGap(c, range + 0.05f);
        EXPECT_FALSE(c->isWin);
        f.game.RunUntil([&] { return c->spinning->isTouchGround; }, 5, "the missed top to land");
        f.game.RunUntil([&] { return c->playCanvas->activeInHierarchy(); }, 3, "the next attempt");
        EXPECT_TRUE(c->inChallenge);
        // Exactly the allowed distance still wins.
        ThrowWithGap(c, range);
        EXPECT_TRUE(c->isWin);
        f.game.RunUntil([&] { return c->spinning->isTouchGround; }, 5, "the good top to land");
        EXPECT_FALSE(f.clock()->counting());
        f.game.RunUntil([&] { return f.group()->isMoving; }, 6, "the run to go on");
        EXPECT_FALSE(c->inChallenge);
    }
}

TEST(SixLegsTop, ALandingUnderTheReviveOfferClearsNothing) {
    Game16Fixture f({.ads = true});
    SpinningTopChallenge* c = OpenTop(f);
    ASSERT_NE(c, nullptr);
    // Thrown well just before the time-out: it lands under the offer.
    f.game.RunUntil([&] { return f.clock()->currentTime <= 1; }, 20, "the last second");
    f.game.RunFor(0.9);
    ThrowWithGap(c, 0);
    f.RunUntilReviveOffer(5);
    f.game.RunUntil([&] { return c->spinning->isTouchGround; }, 5, "the top to land");
    f.RunLogicFrames(180);
    EXPECT_TRUE(c->inChallenge);
    EXPECT_FALSE(f.group()->isMoving);
    EXPECT_TRUE(f.ReviveShown());
}

TEST(SixLegsTop, EveryThrowWhateverItsForceLandsOnTheGround) {
    Game16Fixture f;
    SpinningTopChallenge* c = OpenTop(f);
    ASSERT_NE(c, nullptr);
    const float lo = c->forceValue - c->forceAllowance, hi = c->forceValue + c->forceAllowance;
    for (float force : {lo, hi}) {
        for (float tilt : {-c->tiltRatio, c->tiltRatio}) {
            SCOPED_TRACE("force " + std::to_string(force) + " tilt " + std::to_string(tilt));
            c->forceValue = force;
            c->forceAllowance = 0;
            c->tiltRatio = std::abs(tilt);
            f.game.RunUntil([&] { return c->playCanvas->activeInHierarchy(); }, 5, "an attempt");
            ThrowWithGap(c, 1);
            f.game.RunUntil([&] { return c->spinning->isTouchGround; }, 5, "the top to land");
        }
    }
}

TEST(SixLegsTop, TheAutopilotStopsTheMarkerOnTheTarget) {
    for (uint64_t seed : {1u, 2u}) {
        Game16Fixture f({.seed = seed, .autopilot = AutopilotMode::Good});
        Game16Def::Current().challenges.challenge2 = {"SpinningTop"};
        f.LoadLevel();
        ASSERT_EQ(f.control()->challenge2.size(), 1u);
        EXPECT_STREQ(f.control()->challenge2[0]->Kind(), "SpinningTop");
        EXPECT_EQ(f.RunUntilLevelEnds(), TypeStateGame::GameWin);
        EXPECT_EQ(f.control()->revivesGranted(), 0);
    }
}
