// The smash game mid-play allocates nothing: holes opening and closing, taps, the hammer, the hit ring and
// the clock run on what the level made when it loaded.
#include "tests/games/common/MidPlayFrames.h"
#include "tests/games/game7/Game7Fixture.h"

#include <gtest/gtest.h>

TEST(SmashFrames, HolesAndHitsAllocateNothing) {
    if (!AllocationCount::Counting()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    Game7Options options;
    options.seed = 4;
    options.autopilot = AutopilotMode::Good;
    Game7Fixture f(options);
    f.LoadLevel();
    f.game.RunUntil([&] { return f.player() && f.player()->_isActive; }, 15, "play to start");
    // Two seconds in: every hole has opened once and the first hit has landed (the input's finger track is
    // made the first time a finger touches); the measured frames (4 s) end before the goal.
    f.game.RunFrames(2 * 60);
    const int hitsBefore = f.hits();
    const AllocationCount::During frames = MidPlayFrames::Measure(f.game, 4 * 60);
    EXPECT_GT(f.hits(), hitsBefore) << "no hit landed in the measured frames";
    EXPECT_TRUE(f.player()->_isActive) << "the level ended inside the measured frames";
    EXPECT_EQ(frames.heap, 0u);
    EXPECT_EQ(frames.physics, 0u);
}
