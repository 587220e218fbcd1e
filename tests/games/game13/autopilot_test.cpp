// The crowd runner played by its autopilot through the stick alone, on the shipped road, to the result.
#include "core/SceneKit.h"
#include "core/Static.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/games/game13/Game13Fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Lets the autopilot play whole shipped levels and checks how they end. Each pass builds a fresh
// fixture, loads the level and runs until the result scene is active, failing after 150 seconds;
// only then are the result and, in the seed tests, the saved win flag read. StartPlay is not
// called, so starting the round is left to the autopilot too.
void PlayToResult(Game13Fixture& f) {
    f.game.RunUntil([&] { return f.activeScene() == SceneKit::kResultScene; }, 150, "the result screen");
}

}  // namespace

TEST(RunawayAutopilot, SteeringClearOfHazardsWinsWhateverTheSeed) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game13Fixture f({.seed = seed, .autopilot = AutopilotMode::Good, .shippedRoad = true});
        f.LoadLevel();
        PlayToResult(f);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
        EXPECT_EQ(PlayerPrefs::GetInt("WIN_GAME_13"), 1);
    }
}

TEST(RunawayAutopilot, SteeringClearOfHazardsWinsAtEveryDrawnRate) {
    for (int hz : {30, 120}) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        // The seed stays at 2 so that only the rate differs: half and double the fixture's default
        // of 60.
        Game13Fixture f({.seed = 2, .autopilot = AutopilotMode::Good, .hz = hz, .shippedRoad = true});
        f.LoadLevel();
        PlayToResult(f);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
    }
}

TEST(RunawayAutopilot, SteeringIntoHazardsLosesAndDeclinesTheRevive) {
    for (uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game13Fixture f({.seed = seed, .autopilot = AutopilotMode::Bad, .shippedRoad = true});
        f.LoadLevel();
        // Nothing here answers a revive offer, so the run must get past it unaided.
        PlayToResult(f);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Lose);
        EXPECT_EQ(PlayerPrefs::GetInt("WIN_GAME_13"), 0);
    }
}
