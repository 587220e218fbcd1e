// The paper tile as a player meets it: the two taps, the bounds of a good throw, a good throw flipping the
// tile on the ground, and the autopilot through taps alone.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "games/common/Autopilot.h"
#include "games/game16/Ddakji.h"
#include "games/game16/Game16Def.h"
#include "games/game16/SpinningTop.h"
#include "tests/games/game16/Game16Fixture.h"

#include <gtest/gtest.h>

using namespace Game16;

namespace {

constexpr int kDrawnRates[] = {30, 60, 120};

/// The paper tile as the run's first challenge, open with its aim moving.
DdakjiChallenge* OpenPaper(Game16Fixture& f) {
    Game16Def::Current().challenges.challenge1 = {"Ddakji"};
    f.StartRun();
    f.RunToChallenge(1);
    auto* c = dynamic_cast<DdakjiChallenge*>(f.openChallenge());
    if (!c) return nullptr;
    f.game.RunUntil([&] { return c->inputThrowPaper->input->activeInHierarchy(); }, 5, "the paper's input");
    return c;
}

/// Both taps, with the aim and the force marker's distance from its target set just before each.
bool TwoTaps(Game16Fixture& f, DdakjiChallenge* c, float aim, float forceGap) {
    InputThrowPaper* in = c->inputThrowPaper;
    in->pointSlider->StopMove();
    in->pointSlider->slider->SetValue(aim);
    in->Select();
    f.game.RunUntil([&] { return in->input->activeInHierarchy(); }, 2, "the second tap's input");
    in->forceValueSlider->StopMove();
    in->forceTargetSlider->StopMove();
    in->forceTargetSlider->slider->SetValue(0.5f);
    in->forceValueSlider->slider->SetValue(0.5f + forceGap);
    bool success = false;
    auto keep = in->onThrowEvent;
    in->onThrowEvent = [&](float p, bool s) {
        success = s;
        keep(p, s);
    };
    in->Select();
    in->onThrowEvent = keep;
    return success;
}

}  // namespace

TEST(SixLegsPaper, TheGreenAndTheForceBandIncludeTheirEndsAndAGoodAimWithABadForceFails) {
    struct Case {
        float aimFromLow;  // fraction of the green band from its low end; outside below 0 or above 1
        float forceGap;    // in units of rangeCorrectForce
        bool good;
    } cases[] = {{0, 0, true}, {1, 0, true}, {0.5f, 0.99f, true}, {0.5f, 1.3f, false}, {-0.2f, 0, false}};
    Game16Fixture f;
    DdakjiChallenge* c = OpenPaper(f);
    ASSERT_NE(c, nullptr);
    const Vector2 g = c->inputThrowPaper->greenRange;
    const float r = c->inputThrowPaper->rangeCorrectForce;
    for (const Case& k : cases) {
        SCOPED_TRACE("aim " + std::to_string(k.aimFromLow) + " force " + std::to_string(k.forceGap));
        if (!c->inputThrowPaper->input->activeInHierarchy())
            f.game.RunUntil([&] { return c->inputThrowPaper->input->activeInHierarchy(); }, 5, "the replay");
        if (c->isFinish) break;
        const bool ok = TwoTaps(f, c, g.x + k.aimFromLow * (g.y - g.x), k.forceGap * r);
        EXPECT_EQ(ok, k.good);
        if (ok) {
            // A good throw hits the tile on the ground; the first one ends the challenge.
            f.game.RunUntil([&] { return c->isFinish; }, 3, "the tile to flip");
            break;
        }
        EXPECT_FALSE(c->inputThrowPaper->input->activeSelf()) << "no tap counts until the replay";
    }
}

TEST(SixLegsPaper, AGoodThrowFlipsTheTileOnTheGroundAndTheRunGoesOn) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE("hz " + std::to_string(hz));
        Game16Fixture f({.hz = hz});
        DdakjiChallenge* c = OpenPaper(f);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(TwoTaps(f, c, 0.5f, 0));
        f.game.RunUntil([&] { return c->isFinish; }, 3, "the tile to flip");
        EXPECT_FALSE(f.clock()->counting());
        f.game.RunUntil([&] { return f.group()->isMoving; }, 5, "the run to go on");
    }
}

TEST(SixLegsPaper, TheAutopilotStopsBothSlidersWell) {
    for (uint64_t seed : {1u, 2u}) {
        Game16Fixture f({.seed = seed, .autopilot = AutopilotMode::Good});
        Game16Def::Current().challenges.challenge1 = {"Ddakji"};
        f.LoadLevel();
        EXPECT_EQ(f.RunUntilLevelEnds(), TypeStateGame::GameWin);
        EXPECT_EQ(f.control()->revivesGranted(), 0);
    }
}

TEST(SixLegsPaper, UnderTheReviveOfferAHitClearsNothingAndNoTapInputComesBack) {
    // The second tap's input returns half a second after the first: a first tap just before the time-out
    // must not bring it back under the offer.
    Game16Fixture f({.ads = true});
    DdakjiChallenge* c = OpenPaper(f);
    ASSERT_NE(c, nullptr);
    f.game.RunUntil([&] { return f.clock()->currentTime <= 1; }, 20, "the last second");
    f.game.RunFor(0.8);
    c->inputThrowPaper->Select();
    f.RunUntilReviveOffer(5);
    f.RunLogicFrames(60);
    EXPECT_FALSE(c->inputThrowPaper->input->activeSelf()) << "no tap input under the offer";
    // A tile still in flight lands in the check volume under the offer: nothing clears.
    c->Win();
    f.RunLogicFrames(180);
    EXPECT_FALSE(c->isFinish);
    EXPECT_TRUE(c->inChallenge);
    EXPECT_FALSE(f.group()->isMoving);
    EXPECT_TRUE(f.ReviveShown());
}
