// The rope game played by its autopilot through a finger alone, to the result screen.
#include "core/Static.h"
#include "engine/core/GameObject.h"
#include "games/game18/Game18Autopilot.h"
#include "tests/games/game18/Game18Fixture.h"

#include <gtest/gtest.h>

using namespace Game18;

// Lets the autopilot play whole levels, in good mode to a win and in bad mode to a loss, with no
// revive granted in either. The player's own flags are read at the level's end, and the global
// result only once the result screen is up.
TEST(RopeJumpAutopilot, WatchingTheRopeCrossesItWhateverTheSeed) {
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game18Fixture f({.seed = seed, .autopilot = AutopilotMode::Good});
        f.LoadLevel();
        EXPECT_EQ(f.RunUntilLevelEnds(), TypeStateGame::GameWin);
        EXPECT_EQ(f.control()->revivesGranted(), 0);
        EXPECT_TRUE(f.player()->isWin);
        EXPECT_GE(f.player()->jumps(), 1) << "it jumped the rope";
        f.RunUntilResultScreen();
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
    }
}

TEST(RopeJumpAutopilot, WalkingOnWithoutJumpingIsStruckAndDeclinesTheRevive) {
    for (uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game18Fixture f({.seed = seed, .autopilot = AutopilotMode::Bad});
        f.LoadLevel();
        EXPECT_EQ(f.RunUntilLevelEnds(), TypeStateGame::GameOver);
        EXPECT_EQ(f.control()->revivesGranted(), 0);
        // The end state alone would not tell why the level was lost; this flag proves that the
        // rope did it.
        EXPECT_TRUE(f.player()->dieByRope);
        f.RunUntilResultScreen();
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Lose);
    }
}
