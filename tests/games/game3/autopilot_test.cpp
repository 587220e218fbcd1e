// The candy game played by its autopilot through taps and holds alone, to the result screen.
#include "core/SceneKit.h"
#include "core/Static.h"
#include "games/game3/Game3Def.h"
#include "tests/games/game3/Game3Fixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Game3;

namespace {

// The wait ends on the active scene, not on a win or a loss, so the callers check
// Static::TypeGameResult themselves afterwards.
void PlayToResult(Game3Fixture& f, double limitSeconds) {
    f.game.RunUntil([&] { return f.activeScene() == SceneKit::kResultScene; }, limitSeconds,
                    "the result screen");
}

}  // namespace

TEST(DalgonaAutopilot, LiftingAtTheWarningWinsWhateverTheSeed) {
    for (uint64_t seed : {3u, 11u, 29u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game3Fixture f({.seed = seed, .autopilot = AutopilotMode::Good});
        f.LoadLevel();
        PlayToResult(f, 90);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
    }
}

TEST(DalgonaAutopilot, EveryShapeIsWonWithTimeToSpareAndCrackedByHoldingOn) {
    // Loaded here for the shape names alone; the fixtures below each get one name through
    // onlyShape.
    const Game3Def authored = Game3Def::Load();
    for (const ShapeDef& shape : authored.shapes) {
        SCOPED_TRACE(shape.name);
        {
            Game3Fixture f({.autopilot = AutopilotMode::Good, .onlyShape = shape.name});
            f.LoadLevel();
            f.game.RunUntil(
                [&] {
                    // The null check comes first because the condition may be polled before the
                    // level has a master. Lobby is ruled out as well as Playing, or the wait would
                    // end before play had begun.
                    return f.master() && f.master()->TypeStateGame != TypeStateGame::Playing &&
                           f.master()->TypeStateGame != TypeStateGame::Lobby;
                },
                90, "the end of the level");
            EXPECT_EQ(f.master()->TypeStateGame, TypeStateGame::GameWin);
            // A fair shape is finished by a careful player with a good part of the clock left.
            EXPECT_GE(std::stoi(f.clock()), 8) << "seconds left at the win";
            // Without this a crack followed by a revive could still pass as a win.
            EXPECT_EQ(f.control()->revivesGranted(), 0);
        }
        {
            // The braces end the winning fixture's life before this one is built, so two levels
            // never run side by side.
            Game3Fixture f({.autopilot = AutopilotMode::Bad, .onlyShape = shape.name});
            f.LoadLevel();
            PlayToResult(f, 90);
            EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Lose);
        }
    }
}
