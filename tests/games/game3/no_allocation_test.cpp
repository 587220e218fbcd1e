// Dalgona mid-play allocates nothing: holds, lifts, warnings and chipped pieces run on what the level made
// when it loaded.
#include "games/game3/Game3Control.h"
#include "games/game3/NeedleControl.h"
#include "tests/games/common/MidPlayFrames.h"
#include "tests/games/game3/Game3Fixture.h"

#include <gtest/gtest.h>

TEST(DalgonaFrames, CarvingTheShapeAllocatesNothing) {
    if (!AllocationCount::Counting()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    Game3Fixture f({.seed = 7, .autopilot = AutopilotMode::Good});
    f.LoadLevel();
    auto needle = [&] { return f.control() ? f.control()->GetNeedleControl() : nullptr; };
    f.game.RunUntil([&] { return needle() && needle()->isActive(); }, 20, "the carving to begin");
    // Ten seconds of carving first (holds, lifts, a warning, chips, every digit of the clock drawn once),
    // so the measured frames are the carving's steady state.
    f.game.RunFrames(10 * 60);
    const float carvedBefore = needle()->currentPercent();
    const AllocationCount::During frames = MidPlayFrames::Measure(f.game, 180);
    EXPECT_GT(needle()->currentPercent(), carvedBefore) << "nothing was carved in the measured frames";
    EXPECT_EQ(frames.heap, 0u);
    EXPECT_EQ(frames.physics, 0u);
}
