// The smash game played by its autopilot through taps alone, to the result screen.
#include "core/Static.h"
#include "games/game7/Game7Autopilot.h"
#include "tests/games/game7/Game7Fixture.h"

#include <gtest/gtest.h>

using namespace Game7;

namespace {

// Lets the pilot play whole levels and gathers what happened into one record, which the tests then
// compare with the win or loss expected. Seeds vary the play, and the number of stored wins
// selects the stage.
struct Outcome {
    TypeStateGame end = TypeStateGame::None;
    float secondsLeft = 0;
    int hits = 0;
    int revives = 0;
    int taps = 0;
};

// Time, hits, revives and taps are read as soon as the level ends, before moving on to the result
// screen. If no pilot is found, taps stays 0.
Outcome PlayToResult(Game7Fixture& f) {
    Outcome out;
    f.game.RunUntil([&] { return f.player() && f.player()->_isActive; }, 15, "play to start");
    out.end = f.RunUntilLevelEnds(120);
    out.secondsLeft = f.control()->remaining();
    out.hits = f.hits();
    out.revives = f.control()->revivesGranted();
    if (auto* pilot = FindObjectOfType<Game7Autopilot>()) out.taps = pilot->taps();
    f.RunUntilResultScreen();
    return out;
}

}  // namespace

TEST(SmashAutopilot, TappingEachFigureAsItShowsWinsEveryStageWithSecondsToSpare) {
    for (uint64_t seed = 1; seed <= 5; ++seed)
        for (int stage : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " stage " << stage);
            // The inner braces fill the shared options and the value after them is the stored
            // wins.
            Game7Fixture f({{.seed = seed, .autopilot = AutopilotMode::Good}, stage});
            f.LoadLevel();
            const Outcome o = PlayToResult(f);
            EXPECT_EQ(o.end, TypeStateGame::GameWin) << o.taps << " taps, " << o.hits << " hits";
            EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
            EXPECT_EQ(o.revives, 0);
            EXPECT_GT(o.secondsLeft, 3.0f);
        }
}

TEST(SmashAutopilot, TappingNowAndThenLosesAndDeclinesTheRevive) {
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Game7Fixture f({{.seed = seed, .autopilot = AutopilotMode::Bad}});
        f.LoadLevel();
        const Outcome o = PlayToResult(f);
        EXPECT_EQ(o.end, TypeStateGame::GameOver);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Lose);
        EXPECT_EQ(o.revives, 0);
        EXPECT_GT(o.taps, 0) << "it played";
        // No wins are stored here, so the goal is that of the first stage. The halving is
        // whole-number division: a goal of 15 would give 7, allowing at most 6 hits.
        EXPECT_LT(o.hits, Game7Def::Current().stages[0].goal / 2);
    }
}
