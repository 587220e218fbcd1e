// Tug of war mid-play allocates nothing: the taps on the meter, the rope sliding and the players who fall
// off the platform run on what the level made when it loaded.
#include "games/game5/Game5Character.h"
#include "tests/games/common/MidPlayFrames.h"
#include "tests/games/game5/Game5Fixture.h"

#include <gtest/gtest.h>

namespace {

/// Team members off the platform so far.
int Falls() {
    return MidPlayFrames::Count<Game5::Game5Character>(
        [](const Game5::Game5Character& c) { return c._isOut; });
}

}  // namespace

TEST(TugOfWarFrames, PullingAndFallingOffAllocateNothing) {
    if (!AllocationCount::Counting()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    Game5Fixture f({.seed = 7, .autopilot = AutopilotMode::Good});
    f.LoadLevel();
    f.game.RunUntil([&] { return f.player() && f.player()->_isActive; }, 30, "the pull to begin");
    // Three seconds of pulling first (taps, the meter, the rope moving), so the measured frames are the
    // pull's steady state; the first falls come in them.
    f.game.RunFrames(3 * 60);
    const int fallsBefore = Falls();
    const AllocationCount::During frames = MidPlayFrames::Measure(f.game, 600);
    EXPECT_GT(Falls(), fallsBefore) << "nobody fell off in the measured frames";
    EXPECT_EQ(frames.heap, 0u);
    EXPECT_EQ(frames.physics, 0u);
}
