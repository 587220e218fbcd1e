// The rope game mid-play allocates nothing: the turning rope, the queue's routines and jumps, the held
// finger and the countdown, and the time-out's volley over the whole queue.
#include "tests/games/common/MidPlayFrames.h"
#include "tests/games/game18/Game18Fixture.h"

#include <gtest/gtest.h>

TEST(RopeJumpFrames, WalkingTheQueueAndTheVolleyAllocateNothing) {
    if (!AllocationCount::Counting()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    Game18Fixture f;
    f.LoadLevel();
    f.StartPlay();
    // The player stays clear of the rope and walks on behind the queue; the volley falls inside the measure.
    f.player()->ignoreRopeSeconds = 1e9f;
    f.Hold();
    // Longer than the measure: the sound records the headless device keeps have their room by then.
    f.game.RunFor(4);
    f.Lift();
    f.countdown()->Play(1);
    const AllocationCount::During frames = MidPlayFrames::Measure(f.game, 180);
    EXPECT_TRUE(f.player()->isDied) << "the volley was measured";
    EXPECT_EQ(frames.heap, 0u);
    EXPECT_EQ(frames.physics, 0u);
}
