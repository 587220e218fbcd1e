// The platform game mid-play allocates nothing: the player on the stick, the contestants' walks and
// claims, the pictures, the TV, the countdown, the drop and the repair run on what the level made at load.
#include "tests/games/common/MidPlayFrames.h"
#include "tests/games/game17/Game17Fixture.h"

#include <gtest/gtest.h>

TEST(PartyMatchFrames, WholeRoundsWithTheirDropsAllocateNothing) {
    if (!AllocationCount::Counting()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    Game17Fixture f;
    Game17::Game17Control::SetTutorial(true);
    f.LoadLevel();
    f.StartPlay();
    // The player rides the drops without dying, so the rounds go on without anybody's hand on the stick.
    f.player()->characterMovement->onDie = nullptr;
    // A first round warms every list to its size.
    f.game.RunUntil([&] { return f.control()->rounds() >= 2; }, 20, "the second round");
    const int round = f.control()->rounds();
    const AllocationCount::During frames = MidPlayFrames::Measure(f.game, 12 * 60);
    EXPECT_GT(f.control()->rounds(), round) << "a whole round with its drop ran";
    EXPECT_EQ(frames.heap, 0u);
}
