// The rooms game mid-play allocates nothing: the contestants walking to their rooms and wandering, the
// counts, the countdown and the pulsing light, then the doors shutting and the judging with its shots,
// ragdolls and blood, all run on what the level made at load.
#include "tests/games/common/MidPlayFrames.h"
#include "tests/games/game15/Game15Fixture.h"

#include <gtest/gtest.h>

TEST(MingleFrames, ARoundsRunAndItsJudgingAllocateNothing) {
    if (!AllocationCount::Counting()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    Game15Fixture f;
    f.LoadLevel();
    f.StartPlay();
    f.RunUntilRunning();
    const int alive = f.bots()->AliveCount();
    // The player stands in the hall: shot with the wanderers and the rooms that miss the call.
    const AllocationCount::During run = MidPlayFrames::Measure(f.game, 9 * 60);
    EXPECT_EQ(run.heap, 0u) << "the run";
    const AllocationCount::During judging = MidPlayFrames::Measure(f.game, 3 * 60);
    EXPECT_TRUE(f.player()->IsDied()) << "the judging ran";
    EXPECT_LT(f.bots()->AliveCount(), alive);
    EXPECT_EQ(judging.heap, 0u) << "the judging";
}
