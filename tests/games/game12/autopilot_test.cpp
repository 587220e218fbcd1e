// The escape played by its autopilot through the stick alone, in the shipped compound, to the result
// screen.
#include "core/SceneKit.h"
#include "core/Static.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/games/game12/Game12Fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Waits up to 150 seconds for the result scene, which a win and a loss both lead to, so each test
// decides afterwards which one it was. The pilot's mode is the main difference between the tests:
// the good one has to win, the bad one has to lose. Both use the shipped compound, as its patrols
// are what the pilot has to deal with.
void PlayToResult(Game12Fixture& f) {
    f.game.RunUntil([&] { return f.activeScene() == SceneKit::kResultScene; }, 150, "the result screen");
}

}  // namespace

TEST(EscapeAutopilot, WaitingForTheGapsWinsWhateverTheSeed) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game12Fixture f({.seed = seed, .autopilot = AutopilotMode::Good, .shipped = true});
        f.LoadLevel();
        PlayToResult(f);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
        // Expecting 1 on each pass relies on every new fixture starting without stored wins.
        EXPECT_EQ(PlayerPrefs::GetInt("WIN_GAME_12"), 1);
    }
}

TEST(EscapeAutopilot, WaitingForTheGapsWinsAtEveryDrawnRate) {
    for (int hz : {30, 120}) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        // One fixed seed, so that the drawn rate is all that differs between the two runs.
        Game12Fixture f({.seed = 3, .autopilot = AutopilotMode::Good, .hz = hz, .shipped = true});
        f.LoadLevel();
        PlayToResult(f);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
    }
}

TEST(EscapeAutopilot, WalkingIntoAGuardsConeLosesAndDeclinesTheRevive) {
    for (uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game12Fixture f({.seed = seed, .autopilot = AutopilotMode::Bad, .shipped = true});
        f.LoadLevel();
        PlayToResult(f);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Lose);
        // The controller goes with the level's scene, so a null here shows that the level was
        // really left.
        EXPECT_EQ(f.control(), nullptr);
        EXPECT_EQ(PlayerPrefs::GetInt("WIN_GAME_12"), 0);
    }
}
