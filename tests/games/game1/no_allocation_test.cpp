// The doll game mid-play allocates nothing: a red light, with its shots, ragdolls, blood and the runners'
// removal, runs on what the level made when it loaded.
#include "games/game1/AIPlayer.h"
#include "tests/games/common/MidPlayFrames.h"
#include "tests/games/game1/Game1Fixture.h"

#include <gtest/gtest.h>

namespace {

/// Runners not shot (yet): a shot one is removed a few seconds after it falls.
int Standing() {
    return MidPlayFrames::Count<Game1::AIPlayer>([](const Game1::AIPlayer& runner) { return !runner.die; });
}

}  // namespace

TEST(RedLightFrames, ARedLightAndItsVolleyAllocateNothing) {
    if (!AllocationCount::Counting()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    Game1Fixture f({.seed = 7, .wonBefore = true, .autopilot = AutopilotMode::Good});
    f.LoadLevel();
    f.game.RunUntil([&] { return f.player() && f.player()->IsGameRun; }, 20, "play to begin");
    // Through the first red light: every kind of frame play has (stick, song, doll turning, a volley, the
    // removal of the shot) has been seen once, so the measured frames are play's steady state.
    f.game.RunFrames(16 * 60);
    const int standingBefore = Standing();
    const AllocationCount::During frames = MidPlayFrames::Measure(f.game, 600);
    EXPECT_LT(Standing(), standingBefore) << "no runner was shot in the measured frames";
    EXPECT_EQ(frames.heap, 0u);
    EXPECT_EQ(frames.physics, 0u);
}
