// The team race allocates nothing in play: the run of both groups, and a challenge with its countdown, the
// swinging arrow and a stone in flight, run on what the level made when it loaded.
#include "tests/games/common/MidPlayFrames.h"
#include "tests/games/game16/Game16Fixture.h"

#include <gtest/gtest.h>

using namespace Game16;

TEST(SixLegsFrames, RunningAndThrowingAllocateNothing) {
    if (!AllocationCount::Counting()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    Game16Fixture f;
    f.StartRun();
    f.game.RunFor(1);
    const AllocationCount::During run = MidPlayFrames::Measure(f.game, 120);
    EXPECT_TRUE(f.group()->isMoving);
    EXPECT_EQ(run.heap, 0u);
    EXPECT_EQ(run.physics, 0u);

    f.RunToChallenge(1);
    auto* stone = dynamic_cast<StoneThrowingChallenge*>(f.openChallenge());
    ASSERT_NE(stone, nullptr);
    InputThrowBall* arrow = stone->inputThrowBall;
    f.game.RunUntil([&] { return arrow->gameObject()->activeInHierarchy(); }, 5, "the arrow");
    f.game.RunUntil([&] { return arrow->AngleNow() > 40; }, 5, "the arrow high");
    arrow->OnThrow();
    const AllocationCount::During flight = MidPlayFrames::Measure(f.game, 40);
    EXPECT_EQ(stone->ball->throws(), 1);
    EXPECT_EQ(flight.heap, 0u);
    EXPECT_EQ(flight.physics, 0u);
}
