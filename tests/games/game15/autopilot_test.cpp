// The rooms game played by its autopilot on the stick alone, to the result screen.
#include "core/Static.h"
#include "engine/core/GameObject.h"
#include "games/game15/Game15Autopilot.h"
#include "tests/games/game15/Game15Fixture.h"

#include <gtest/gtest.h>

using namespace Game15;

namespace {

// What is kept of a finished level, so that the tests can check it after its scene has gone.
struct Outcome {
    TypeStateGame end = TypeStateGame::None;
    int revives = 0;
    int wins = 0;
    int entered = 0;
};

Outcome PlayToResult(Game15Fixture& f) {
    Outcome out;
    // The player has to exist and be free to steer before the wait for the level's end begins.
    f.game.RunUntil([&] { return f.player() && f.player()->isActive; }, 30, "play to start");
    out.end = f.RunUntilLevelEnds(300);
    // The controller's figures are copied here, before the result screen takes the place of the
    // level they belong to.
    out.revives = f.control()->revivesGranted();
    out.wins = f.control()->winCount;
    // Without a pilot in the scene the count stays 0, which fails the check for three rooms.
    if (auto* pilot = FindObjectOfType<Game15Autopilot>()) out.entered = pilot->roomsEntered();
    f.RunUntilResultScreen();
    return out;
}

}  // namespace

TEST(MingleAutopilot, JoiningARoomOneShortOfTheCallSurvivesEveryRoundWhateverTheSeed) {
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game15Fixture f({.seed = seed, .autopilot = AutopilotMode::Good});
        f.LoadLevel();
        const Outcome o = PlayToResult(f);
        EXPECT_EQ(o.end, TypeStateGame::GameWin);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
        EXPECT_EQ(o.revives, 0);
        // One win for each of the three shipped rounds.
        EXPECT_EQ(o.wins, 3);
        EXPECT_GE(o.entered, 3) << "it ran into a room every round";
    }
}

TEST(MingleAutopilot, StayingInTheHallIsShotAndDeclinesTheRevive) {
    for (uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game15Fixture f({.seed = seed, .autopilot = AutopilotMode::Bad});
        f.LoadLevel();
        const Outcome o = PlayToResult(f);
        EXPECT_EQ(o.end, TypeStateGame::GameOver);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Lose);
        EXPECT_EQ(o.revives, 0);
        // Nothing was survived: the shot falls in the first round.
        EXPECT_EQ(o.wins, 0);
    }
}
