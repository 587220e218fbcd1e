// The plank game played by its autopilot through taps alone, to the result screen.
#include "core/Static.h"
#include "engine/core/GameObject.h"
#include "games/game10/Game10Autopilot.h"
#include "tests/games/game10/Game10Fixture.h"

#include <gtest/gtest.h>

using namespace Game10;

namespace {

// What one played level left behind. The defaults describe a level that never ended and had no
// pilot.
struct Outcome {
    TypeStateGame end = TypeStateGame::None;
    int revives = 0;
    int taps = 0;
    bool fallen = false;
};

// The level's own objects are read between its end and the result screen, while the walker and the
// pilot can still be found. The caller checks the shared result afterwards, once the result screen
// is up.
Outcome PlayToResult(Game10Fixture& f) {
    Outcome out;
    f.game.RunUntil([&] { return f.player() && f.player()->_isActive; }, 15, "play to start");
    out.end = f.RunUntilLevelEnds();
    out.revives = f.control()->revivesGranted();
    out.fallen = f.player()->fallen();
    // With no pilot in the scene the count stays 0, which fails the check for more than 10 taps.
    if (auto* pilot = FindObjectOfType<Game10Autopilot>()) out.taps = pilot->taps();
    f.RunUntilResultScreen();
    return out;
}

}  // namespace

// Zero revives and no fall are checked beside the win, so a crossing rescued by a revive does not
// pass.
TEST(BalanceAutopilot, WatchingTheNeedleCrossesThePlankWhateverTheSeed) {
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game10Fixture f({.seed = seed, .autopilot = AutopilotMode::Good});
        f.LoadLevel();
        const Outcome o = PlayToResult(f);
        EXPECT_EQ(o.end, TypeStateGame::GameWin);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
        EXPECT_EQ(o.revives, 0);
        EXPECT_FALSE(o.fallen);
        EXPECT_GT(o.taps, 10) << "it balanced by tapping";
    }
}

TEST(BalanceAutopilot, TappingTheLeaningSideFallsAndDeclinesTheRevive) {
    for (uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game10Fixture f({.seed = seed, .autopilot = AutopilotMode::Bad});
        f.LoadLevel();
        const Outcome o = PlayToResult(f);
        EXPECT_EQ(o.end, TypeStateGame::GameOver);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Lose);
        // Zero revives together with a game over shows that the pilot let the offer go.
        EXPECT_EQ(o.revives, 0);
        EXPECT_TRUE(o.fallen);
    }
}
