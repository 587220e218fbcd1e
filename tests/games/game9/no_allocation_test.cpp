// The strike game mid-play allocates nothing: steering, wandering opponents, strikes with their blood, grey
// skins and pushes, the arrow and the clock run on what the level made when it loaded.
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Joystick.h"
#include "tests/games/common/MidPlayFrames.h"
#include "tests/games/game9/Game9Fixture.h"

#include <gtest/gtest.h>

namespace {

/// Steers along the arrow; the finger's moves are queued by the test's input stand-in between frames, so
/// only the game's frames are measured.
void SteerAlongArrow(Game9Fixture& f, Vector2& last) {
    const Transform* arrow = f.character()->arrowTarget;
    if (!arrow->gameObject()->activeSelf()) return;
    const Vector3 d = arrow->forward();
    const Vector2 axes = glm::normalize(Vector2{d.x, d.z});
    if (glm::length(axes - last) < 0.05f) return;
    InputInjector::Get().HoldJoystick(*f.character()->_joystick.get(), axes, 0);
    last = axes;
}

}  // namespace

TEST(CounteractFrames, StrikingOpponentsAllocatesNothing) {
    Game9Fixture f;
    f.LoadLevel();
    f.StartPlay();
    Vector2 last{0, 0};
    // To the first strike: every kind of frame of play has been seen once.
    for (int i = 0; i < 20 * 60 && f.control()->_currentEnemyDie < 1; ++i) {
        SteerAlongArrow(f, last);
        f.game.RunFrames(1);
    }
    ASSERT_GE(f.control()->_currentEnemyDie, 1);
    const int before = f.control()->_currentEnemyDie;
    AllocationCount::During frames;
    for (int i = 0; i < 240 && f.master()->TypeStateGame == TypeStateGame::Playing; ++i) {
        SteerAlongArrow(f, last);
        const AllocationCount::During one = MidPlayFrames::Measure(f.game, 1);
        frames.heap += one.heap;
        frames.physics += one.physics;
    }
    EXPECT_GT(f.control()->_currentEnemyDie, before) << "opponents were struck in the measured frames";
    EXPECT_EQ(frames.heap, 0u);
    EXPECT_EQ(frames.physics, 0u);
}
