// Key and knife played by its autopilot through the stick and the draw buttons alone, to the result screen.
#include "core/Static.h"
#include "tests/games/game19/Game19Fixture.h"

#include <gtest/gtest.h>

using namespace Game19;

// Lets the autopilot play whole levels over several seeds, to a win in its good mode and to a loss
// in its bad one, checking the player's state at the level's end before waiting for the result
// screen.
TEST(KeyAndKnifeAutopilot, WinsInTheRoleItDrawsWhateverTheSeed) {
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game19Fixture f({.seed = seed, .autopilot = AutopilotMode::Good});
        f.LoadLevel();
        const TypeStateGame end = f.RunUntilLevelEnds();
        EXPECT_EQ(end, TypeStateGame::GameWin);
        EXPECT_EQ(f.player()->deaths, 0);
        // The seed decides the role, so the goal checked follows it: no survivors left for a
        // hunter, three keys for a survivor.
        if (f.player()->isHunting)
            EXPECT_EQ(f.survivors()->alive(), 0);
        else
            EXPECT_EQ(f.player()->keysCollected, 3);
        EXPECT_EQ(f.control()->revivesGranted(), 0);
        f.RunUntilResultScreen();
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
    }
}

TEST(KeyAndKnifeAutopilot, WalkingIntoAHoleLosesAndDeclinesTheRevive) {
    for (uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game19Fixture f({.seed = seed, .autopilot = AutopilotMode::Bad});
        f.LoadLevel();
        EXPECT_EQ(f.RunUntilLevelEnds(), TypeStateGame::GameOver);
        // No revive granted means the loss came from the first fall.
        EXPECT_EQ(f.control()->revivesGranted(), 0);
        EXPECT_TRUE(f.player()->fellInHole);
        f.RunUntilResultScreen();
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Lose);
    }
}
