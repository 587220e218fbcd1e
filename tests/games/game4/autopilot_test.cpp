// The marbles game played by its autopilot through drags alone, to the result screen.
#include "core/Static.h"
#include "games/game4/Game4Autopilot.h"
#include "tests/games/game4/Game4Fixture.h"

#include <gtest/gtest.h>

using namespace Game4;

namespace {

struct Outcome {
    TypeStateGame end = TypeStateGame::None;
    int player = 0;
    int enemy = 0;
    int revives = 0;
    int throws = 0;
};

Outcome PlayToResult(Game4Fixture& f) {
    Outcome out;
    f.game.RunUntil([&] { return f.player() && f.player()->_isActive; }, 15, "play to start");
    out.end = f.RunUntilLevelEnds(200);
    out.player = f.control()->PlayerBallInGoal;
    out.enemy = f.control()->EnemyBallInGoal;
    out.revives = f.control()->revivesGranted();
    if (auto* pilot = FindObjectOfType<Game4Autopilot>()) out.throws = pilot->throws();
    f.RunUntilResultScreen();
    return out;
}

}  // namespace

TEST(ThrowBallAutopilot, GoodThrowsWinEveryLayout) {
    // Wins stored choose the layout: none, then one and two opponent balls placed before the first throw
    // (one of them already in the hole on the last), which the player's throws must get past.
    for (int layout = 0; layout < 3; ++layout) {
        for (uint64_t seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(testing::Message() << "layout " << layout << " seed " << seed);
            Game4Options options;
            options.seed = seed;
            options.autopilot = AutopilotMode::Good;
            options.storedWins = layout;
            Game4Fixture f(options);
            f.LoadLevel();
            const Outcome o = PlayToResult(f);
            EXPECT_EQ(o.end, TypeStateGame::GameWin) << o.player << " to " << o.enemy;
            EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
            EXPECT_EQ(o.revives, 0);
            EXPECT_EQ(o.throws, 3);
        }
    }
}

TEST(ThrowBallAutopilot, ShortDragsLoseAndDeclineTheRevive) {
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Game4Fixture f({{.seed = seed, .autopilot = AutopilotMode::Bad}});
        f.LoadLevel();
        const Outcome o = PlayToResult(f);
        EXPECT_EQ(o.end, TypeStateGame::GameOver);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Lose);
        EXPECT_EQ(o.revives, 0);
        EXPECT_EQ(o.player, 0);
        EXPECT_EQ(o.throws, 3);
    }
}
