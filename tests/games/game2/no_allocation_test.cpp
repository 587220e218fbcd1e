// The glass bridge mid-play allocates nothing: the player's jumps, the contestants' picks and falls, and
// the panes that break under them run on what the level made when it loaded.
#include "tests/games/common/MidPlayFrames.h"
#include "tests/games/game2/Game2Fixture.h"

#include <gtest/gtest.h>

TEST(GlassBridgeFrames, CrossingTheBridgeAllocatesNothing) {
    if (!AllocationCount::Counting()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    // The longest authored bridge (ten rows), so the measured frames stay in the crossing.
    Game2Fixture f({.seed = 7, .stage = 2, .autopilot = AutopilotMode::Good});
    f.LoadLevel();
    f.RunUntilCrossing();
    // The first jumps first (a landing, a contestant's fall, a pane broken, the clock's digits drawn), so
    // the measured frames are the crossing's steady state.
    f.game.RunFrames(4 * 60);
    ASSERT_TRUE(f.control()->isCountingDown()) << "the crossing ended before the measured frames";
    const int stepsBefore = f.player()->jumpStepCount();
    const AllocationCount::During frames = MidPlayFrames::Measure(f.game, 240);
    EXPECT_GT(f.player()->jumpStepCount(), stepsBefore) << "the player did not jump in the measured frames";
    EXPECT_EQ(frames.heap, 0u);
    EXPECT_EQ(frames.physics, 0u);
}
