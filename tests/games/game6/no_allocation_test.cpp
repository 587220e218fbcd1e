// The run-and-slap game mid-play allocates nothing: the run, with its lane changes, candies picked up and
// the health draining, and the duel's slaps run on what the level made when it loaded.
#include "tests/games/common/MidPlayFrames.h"
#include "tests/games/game6/Game6Fixture.h"

#include <gtest/gtest.h>

TEST(RunAndSlapFrames, TheRunAndTheDuelAllocateNothing) {
    if (!AllocationCount::Counting()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    Game6Fixture f({.seed = 3, .autopilot = AutopilotMode::Good});
    f.LoadLevel();
    f.game.RunUntil([&] { return f.player() && f.player()->IsActive(); }, 15, "play to start");
    // Through the first steering drag (the input's finger track is made the first time a finger touches):
    // the measured frames (6 s) hold more drags, the pick-ups and the health draining.
    f.game.RunFrames(3 * 60);
    const float healthBefore = f.player()->CurrentHP();
    const AllocationCount::During frames = MidPlayFrames::Measure(f.game, 6 * 60);
    EXPECT_TRUE(f.player()->IsActive()) << "the run ended inside the measured frames";
    EXPECT_NE(f.player()->CurrentHP(), healthBefore) << "the run stood still in the measured frames";
    EXPECT_EQ(frames.heap, 0u);
    EXPECT_EQ(frames.physics, 0u);

    // The duel after each side's first slap has landed (the first blood makes its particles' texture) and
    // before the finishing slap (the win that follows saves the result): taps, slaps landing on their
    // "Hit", the blood, the health bars.
    f.game.RunUntil([&] { return f.fighting() && f.fighting()->IsActive(); }, 30, "the duel to begin");
    const float playerAtDuel = f.player()->CurrentHP();
    const float enemyAtDuel = f.enemy()->CurrentHP();
    f.game.RunUntil([&] { return f.player()->CurrentHP() < playerAtDuel && f.enemy()->CurrentHP() < enemyAtDuel; },
                    10, "both sides to land a slap");
    const float duelHealth = f.enemy()->CurrentHP();
    const AllocationCount::During duel = MidPlayFrames::Measure(f.game, 40);
    EXPECT_LT(f.enemy()->CurrentHP(), duelHealth) << "no slap landed in the measured frames";
    EXPECT_FALSE(f.fighting()->InActionFinal()) << "the duel reached its finishing slap";
    EXPECT_EQ(duel.heap, 0u);
    EXPECT_EQ(duel.physics, 0u);
}
