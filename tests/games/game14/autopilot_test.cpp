// Hide and seek played by its autopilot through the stick alone, in the shipped yard, to the result screen.
#include "core/SceneKit.h"
#include "core/Static.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/games/game14/Game14Fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Steps the game until the result scene is the active one. If that has not happened within 150
// seconds the wait ends with the given text naming what was missing.
void PlayToResult(Game14Fixture& f) {
    f.game.RunUntil([&] { return f.activeScene() == SceneKit::kResultScene; }, 150, "the result screen");
}

}  // namespace

TEST(HideAndSeekAutopilot, KeepingCoverWinsWhateverTheSeed) {
    // Each seed gets its own fixture and its own loaded level, so no round carries on from the one
    // before.
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game14Fixture f({.seed = seed, .autopilot = AutopilotMode::Good, .shippedYard = true});
        f.LoadLevel();
        PlayToResult(f);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
        // The win must also be stored under the game's key, which the losing test expects to read
        // 0.
        EXPECT_EQ(PlayerPrefs::GetInt("WIN_GAME_14"), 1);
    }
}

TEST(HideAndSeekAutopilot, KeepingCoverWinsAtEveryDrawnRate) {
    // The seed stays at 3, so the drawn rate is all that differs between the two passes.
    for (int hz : {30, 120}) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game14Fixture f({.seed = 3, .autopilot = AutopilotMode::Good, .hz = hz, .shippedYard = true});
        f.LoadLevel();
        PlayToResult(f);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
    }
}

TEST(HideAndSeekAutopilot, WalkingUpToASeekerLosesAndDeclinesTheRevive) {
    for (uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game14Fixture f({.seed = seed, .autopilot = AutopilotMode::Bad, .shippedYard = true});
        f.LoadLevel();
        PlayToResult(f);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Lose);
        // The controller belongs to the level's scene and is gone once the result screen has
        // replaced it.
        EXPECT_EQ(f.control(), nullptr);
        EXPECT_EQ(PlayerPrefs::GetInt("WIN_GAME_14"), 0);
    }
}
