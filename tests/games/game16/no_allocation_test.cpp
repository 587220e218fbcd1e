// The team race allocates nothing in play: the run of both groups, a challenge with its countdown, the
// swinging arrow and a stone in flight, and the stones' lighting order with its hint hand, all run on what
// the level made when it loaded.
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "games/game16/Gonggi.h"
#include "tests/games/common/MidPlayFrames.h"
#include "tests/games/game16/Game16Fixture.h"

#include <gtest/gtest.h>

using namespace Game16;

TEST(SixLegsFrames, RunningThrowingAndPickingAllocateNothing) {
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

    // Stone picking with nobody picking: the lighting order goes round with the hint hand under the lit
    // stone.
    stone->TargetFall();
    f.RunToChallenge(2);
    auto* stones = dynamic_cast<GonggiChallenge*>(f.openChallenge());
    ASSERT_NE(stones, nullptr);
    f.game.RunUntil([&] { return stones->throwButton->activeInHierarchy(); }, 5, "the throw button");
    ASSERT_TRUE(f.Press("ThrowStones"));
    RectTransform* hand = stones->gonggiShuffle->handTut;
    f.game.RunUntil([&] { return hand->gameObject()->activeInHierarchy(); }, 5, "the hint hand");
    const AllocationCount::During lighting = MidPlayFrames::Measure(f.game, 120);
    EXPECT_EQ(lighting.heap, 0u);
    EXPECT_EQ(lighting.physics, 0u);
}
