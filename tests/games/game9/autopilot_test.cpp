// The strike game played by its autopilot through the stick alone, to the result screen.
#include "core/Static.h"
#include "tests/games/game9/Game9Fixture.h"

#include <gtest/gtest.h>

using namespace Game9;

namespace {

struct Outcome {
    TypeStateGame end = TypeStateGame::None;
    int revives = 0;
    int taken = 0;
    int goal = 0;
    float secondsLeft = 0;
};

// Reads the outcome between the level's end and the result screen, while the level's control still
// holds the numbers of this run. The tests look at Static::TypeGameResult after this returns, once
// the result screen is up.
Outcome PlayToResult(Game9Fixture& f) {
    Outcome out;
    out.end = f.RunUntilLevelEnds();
    out.revives = f.control()->revivesGranted();
    out.taken = f.control()->_currentEnemyDie;
    out.goal = f.control()->_gameLevel.goal;
    out.secondsLeft = f.control()->remaining();
    f.RunUntilResultScreen();
    return out;
}

}  // namespace

TEST(CounteractAutopilot, FollowingTheArrowReachesTheGoalWithTimeToSpareWhateverTheSeed) {
    // Five seeds at two drawn rates make ten whole plays, each with a fixture of its own.
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u})
        for (int hz : {30, 120}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " at " << hz << " drawn frames a second");
            Game9Fixture f({.seed = seed, .autopilot = AutopilotMode::Good, .hz = hz});
            f.LoadLevel();
            const Outcome o = PlayToResult(f);
            EXPECT_EQ(o.end, TypeStateGame::GameWin);
            EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
            EXPECT_EQ(o.revives, 0);
            EXPECT_EQ(o.taken, o.goal);
            // This is the clock as it stood when the level ended, before the frames that lead to
            // the result screen.
            EXPECT_GT(o.secondsLeft, 8.0f) << "seconds to spare";
        }
}

TEST(CounteractAutopilot, KeepingToACornerFallsWellShortAndDeclinesTheRevive) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game9Fixture f({.seed = seed, .autopilot = AutopilotMode::Bad});
        f.LoadLevel();
        const Outcome o = PlayToResult(f);
        EXPECT_EQ(o.end, TypeStateGame::GameOver);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Lose);
        EXPECT_EQ(o.revives, 0);
        // Integer division rounds the bound down: a goal of 7 allows at most 3 taken.
        EXPECT_LE(o.taken, o.goal / 2) << "well short of the goal";
    }
}
