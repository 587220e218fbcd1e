// The glass bridge played by its autopilot through taps alone, to the result screen.
#include "core/SceneKit.h"
#include "core/Static.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/games/game2/Game2Fixture.h"

#include <gtest/gtest.h>

using namespace Game2;

namespace {

/// Plays the loaded level until the result scene is up; the seconds left on the clock when the play
/// ended (the win, or the final loss).
float PlayToResult(Game2Fixture& f, double limitSeconds) {
    float left = -1;
    f.game.RunUntil(
        [&] {
            if (left < 0 && f.master() && f.master()->TypeStateGame != TypeStateGame::Playing &&
                f.master()->TypeStateGame != TypeStateGame::Lobby)
                left = f.control()->secondsShown();
            return f.activeScene() == SceneKit::kResultScene;
        },
        limitSeconds, "the result screen");
    return left;
}

}  // namespace

TEST(GlassBridgeAutopilot, RememberingThePreviewCrossesEveryLayoutWithSecondsToSpare) {
    // One seed per authored layout: the stage counter picks the layout.
    const uint64_t seeds[] = {3, 11, 29, 41};
    const int layouts = static_cast<int>(Game2Def::Load().layouts.size());
    ASSERT_GE(layouts, 3);
    for (int stage = 0; stage < layouts; ++stage) {
        const uint64_t seed = seeds[stage % 4];
        SCOPED_TRACE("layout " + std::to_string(stage) + " seed " + std::to_string(seed));
        Game2Fixture f({.seed = seed, .stage = stage, .autopilot = AutopilotMode::Good});
        f.LoadLevel();
        ASSERT_EQ(f.control()->levelIndex(), stage);
        const float left = PlayToResult(f, 90);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
        EXPECT_EQ(f.losses(), 0);
        EXPECT_GE(left, 4.0f) << "a player who remembers the preview has seconds to spare";
        EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_GAME_2"), stage + 1) << "the next visit gets the next layout";
    }
}

TEST(GlassBridgeAutopilot, GuessingAndDawdlingLosesAndDeclinesTheRevive) {
    for (uint64_t seed : {3u, 17u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game2Fixture f({.seed = seed, .autopilot = AutopilotMode::Bad});
        f.LoadLevel();
        PlayToResult(f, 90);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Lose);
        EXPECT_EQ(f.losses(), 2) << "the loss that opened the offer, and the final one after declining";
        EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_GAME_2", 0), 0);
    }
}
