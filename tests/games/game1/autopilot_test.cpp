// The doll game played by its autopilot through the screen and the stick alone, to the result screen.
#include "core/SceneKit.h"
#include "core/Static.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/games/game1/Game1Fixture.h"

#include <gtest/gtest.h>

using namespace Game1;

namespace {

/// Plays the loaded level until the result scene is up; the seconds of play it took.
double PlayToResult(Game1Fixture& f, double limitSeconds) {
    const double start = Time::realtimeSinceStartup;
    f.game.RunUntil([&] { return f.activeScene() == SceneKit::kResultScene; }, limitSeconds,
                    "the result screen");
    return Time::realtimeSinceStartup - start;
}

}  // namespace

TEST(RedLightAutopilot, PlayingWellWinsTheFullCourseWhateverTheSeed) {
    for (uint64_t seed : {3u, 11u, 29u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game1Fixture f({.seed = seed, .wonBefore = true, .autopilot = AutopilotMode::Good});
        f.LoadLevel();
        const double seconds = PlayToResult(f, 90);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
        // Intro, 50 s on the clock and the 7 s win shot: a fair level is won with time to spare.
        EXPECT_LT(seconds, 52);
    }
}

TEST(RedLightAutopilot, AFirstWinMovesTheCourseBackForTheNextVisit) {
    Game1Fixture f({.seed = 5, .wonBefore = false, .autopilot = AutopilotMode::Good});
    f.LoadLevel();
    EXPECT_FLOAT_EQ(f.doll()->_allGame->position().z, Game1Def::Current().firstTimeCourseShift);
    PlayToResult(f, 90);
    ASSERT_EQ(Static::TypeGameResult, TypeGameResult::Win);
    EXPECT_EQ(PlayerPrefs::GetInt("WIN_GAME_1"), 1);
    f.LoadLevel();
    EXPECT_FLOAT_EQ(f.doll()->_allGame->position().z, 0.0f);
    EXPECT_FLOAT_EQ(f.doll()->_startA, Game1Def::Current().startA);
}

TEST(RedLightAutopilot, PlayingBadlyLosesAndDeclinesTheRevive) {
    Game1Fixture f({.seed = 3, .wonBefore = false, .autopilot = AutopilotMode::Bad});
    f.LoadLevel();
    PlayToResult(f, 90);
    EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Lose);
    EXPECT_EQ(PlayerPrefs::GetInt("WIN_GAME_1"), 0);
}
