// The shape-row game played by its autopilot through the shape buttons alone, to the result screen.
#include "core/Static.h"
#include "engine/core/Object.h"
#include "games/game8/Game8Autopilot.h"
#include "tests/games/game8/Game8Fixture.h"

#include <gtest/gtest.h>

using namespace Game8;

namespace {

struct Outcome {
    TypeStateGame end = TypeStateGame::None;
    int revives = 0;
    int presses = 0;
    int rowsCrossed = 0;
    int rows = 0;
};

// Revives, rows and presses are read between the level's end and the run to the result screen,
// because the level's objects may be gone once that screen is up. Without an autopilot in the
// scene, presses stays 0.
Outcome PlayToResult(Game8Fixture& f) {
    Outcome out;
    out.end = f.RunUntilLevelEnds();
    out.revives = f.control()->revivesGranted();
    out.rowsCrossed = f.board()->_nextLine;
    out.rows = f.board()->lineCount();
    if (auto* pilot = FindObjectOfType<Game8Autopilot>()) out.presses = pilot->shapePresses();
    f.RunUntilResultScreen();
    return out;
}

}  // namespace

TEST(MatrixAutopilot, ReadingTheGreenMarkCrossesTheBoardWhateverTheSeedAndDrawnRate) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u})
        for (int hz : {30, 120}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " at " << hz << " drawn frames a second");
            Game8Fixture f({.seed = seed, .autopilot = AutopilotMode::Good, .hz = hz});
            f.LoadLevel();
            const Outcome o = PlayToResult(f);
            EXPECT_EQ(o.end, TypeStateGame::GameWin);
            EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
            EXPECT_EQ(o.revives, 0);
            // Crossing a row advances _nextLine by one, so a finished board leaves it equal to the
            // line count.
            EXPECT_EQ(o.rowsCrossed, o.rows);
        }
}

// The counterpart of the winning run: no revive may be granted, and at least one press must have
// been made, so a loss by merely standing still does not pass.
TEST(MatrixAutopilot, PressingAnotherShapeFallsAndDeclinesTheRevive) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game8Fixture f({.seed = seed, .autopilot = AutopilotMode::Bad});
        f.LoadLevel();
        const Outcome o = PlayToResult(f);
        EXPECT_EQ(o.end, TypeStateGame::GameOver);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Lose);
        EXPECT_EQ(o.revives, 0);
        EXPECT_GT(o.presses, 0) << "it played";
    }
}
