// The rope game played by its autopilot through taps alone, to the result screen.
#include "core/SceneKit.h"
#include "core/Static.h"
#include "engine/core/Time.h"
#include "games/game5/Game5Autopilot.h"
#include "tests/games/game5/Game5Fixture.h"

#include <gtest/gtest.h>

using namespace Game5;

namespace {

struct Outcome {
    TypeStateGame end = TypeStateGame::None;
    float secondsLeft = 0;
    float ropeZ = 0;
    int revives = 0;
    int taps = 0;
    double playSeconds = 0;
};

/// Plays the loaded level until it ends, noting what the level looked like then, and on to the result.
Outcome PlayToResult(Game5Fixture& f) {
    Outcome out;
    f.game.RunUntil([&] { return f.player() && f.player()->_isActive; }, 15, "play to start");
    const double start = Time::time;
    f.game.RunUntil(
        [&] {
            const TypeStateGame s = f.master()->TypeStateGame;
            return s == TypeStateGame::GameWin || s == TypeStateGame::GameOver;
        },
        120, "the level to end");
    out.end = f.master()->TypeStateGame;
    out.playSeconds = Time::time - start;
    out.secondsLeft = f.control()->remaining();
    out.ropeZ = f.player()->ropeZ();
    out.revives = f.control()->revivesGranted();
    if (auto* pilot = FindObjectOfType<Game5Autopilot>()) out.taps = pilot->taps();
    f.game.RunUntil([&] { return f.activeScene() == SceneKit::kResultScene; }, 10, "the result screen");
    return out;
}

}  // namespace

TEST(TugOfWarAutopilot, WatchingTheMeterWinsAtTheLineWithTimeToSpareWhateverTheSeed) {
    const Game5Def d = Game5Def::Current();  // a copy: every new engine reads the file again
    for (uint64_t seed : {3u, 11u, 29u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game5Fixture f({.seed = seed, .autopilot = AutopilotMode::Good});
        f.LoadLevel();
        const Outcome o = PlayToResult(f);
        EXPECT_EQ(o.end, TypeStateGame::GameWin);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
        EXPECT_EQ(o.revives, 0);
        // Won by pulling the ribbon over the line, not by the clock: a fair margin.
        EXPECT_LE(o.ropeZ, d.rope.winZ);
        EXPECT_GT(o.secondsLeft, 10.0f);
        // ... at a rate a person keeps up comfortably.
        const double perSecond = o.taps / o.playSeconds;
        EXPECT_GE(perSecond, 3.0);
        EXPECT_LE(perSecond, 6.0);
    }
}

TEST(TugOfWarAutopilot, TappingInBurstsLosesAndDeclinesTheRevive) {
    for (uint64_t seed : {3u, 11u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game5Fixture f({.seed = seed, .autopilot = AutopilotMode::Bad});
        f.LoadLevel();
        const Outcome o = PlayToResult(f);
        EXPECT_EQ(o.end, TypeStateGame::GameOver);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Lose);
        EXPECT_EQ(o.revives, 0);
        EXPECT_GT(o.taps, 0) << "it played";
        // Lost to the line, long before the clock.
        EXPECT_GE(o.ropeZ, Game5Def::Current().rope.loseZ);
    }
}
