// The marbles game mid-play allocates nothing: throws, the opponent's turns and the balls made as each
// turn comes run on what the level made when it loaded.
#include "games/game4/Game4Autopilot.h"
#include "tests/games/common/MidPlayFrames.h"
#include "tests/games/game4/Game4Fixture.h"

#include <gtest/gtest.h>

TEST(ThrowBallFrames, TurnsAndThrowsAllocateNothing) {
    if (!AllocationCount::Counting()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    Game4Options options;
    options.seed = 2;
    options.autopilot = AutopilotMode::Good;
    Game4Fixture f(options);
    f.LoadLevel();
    f.game.RunUntil([&] { return f.player() && f.player()->_isActive; }, 15, "play to start");
    // Through the first throw (the input's finger track is made the first time a finger touches): the
    // measured frames (8 s) hold the opponent's turn and the player's second throw.
    f.game.RunUntil([&] { return FindObjectOfType<Game4::Game4Autopilot>()->throws() == 1; }, 20, "the first throw");
    f.game.RunFrames(60);
    const AllocationCount::During frames = MidPlayFrames::Measure(f.game, 8 * 60);
    EXPECT_EQ(FindObjectOfType<Game4::Game4Autopilot>()->throws(), 2) << "the second throw was not in the frames";
    EXPECT_EQ(frames.heap, 0u);
    EXPECT_EQ(frames.physics, 0u);
}
