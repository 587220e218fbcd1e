// The run-and-slap game played by its autopilot through drags and taps alone, to the result screen.
#include "core/Static.h"
#include "games/game6/Game6Autopilot.h"
#include "tests/games/game6/Game6Fixture.h"

#include <gtest/gtest.h>

using namespace Game6;

// Plays whole levels over five seeds with no input from the test itself: the Good pilot has to win
// and the Bad one to lose. Each test loads a level, waits for play to start, runs to the level's
// end, checks revives there, and then runs on to the result screen before reading the static
// result.
TEST(RunAndSlapAutopilot, CollectingTheCandyAndTappingSteadilyWins) {
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Game6Fixture f({.seed = seed, .autopilot = AutopilotMode::Good});
        f.LoadLevel();
        f.game.RunUntil([&] { return f.player() && f.player()->IsActive(); }, 15, "play to start");
        EXPECT_EQ(f.RunUntilLevelEnds(), TypeStateGame::GameWin);
        EXPECT_EQ(f.control()->revivesGranted(), 0);
        EXPECT_GT(f.player()->CurrentHP(), 0.1f) << "won with health to spare";
        f.RunUntilResultScreen();
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
    }
}

// The level has to end in GameOver with no revive granted, so an accepted offer fails the test
// even if a loss follows.
TEST(RunAndSlapAutopilot, RunningIntoTheThornsLosesAndDeclinesTheRevive) {
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Game6Fixture f({.seed = seed, .autopilot = AutopilotMode::Bad});
        f.LoadLevel();
        f.game.RunUntil([&] { return f.player() && f.player()->IsActive(); }, 15, "play to start");
        EXPECT_EQ(f.RunUntilLevelEnds(), TypeStateGame::GameOver);
        EXPECT_EQ(f.control()->revivesGranted(), 0);
        f.RunUntilResultScreen();
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Lose);
    }
}
