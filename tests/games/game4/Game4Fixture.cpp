// The marbles test fixture.
#include "tests/games/game4/Game4Fixture.h"

#include "engine/input/InputInjector.h"
#include "engine/storage/PlayerPrefs.h"
#include "games/game4/Game4Scene.h"

namespace {
constexpr int kFinger = 5;
constexpr float kDragSeconds = 0.2f;
}  // namespace

Game4Fixture::Game4Fixture(Game4Options options)
    : MiniGameFixture(Game4::kBuildIndex, Game4::Register, options) {
    // Zero skips the write and leaves the key alone; any other count must be in the prefs before
    // LoadLevel runs.
    if (options.storedWins) PlayerPrefs::SetInt(Game4::Game4Control::kStageKey, options.storedWins);
}

void Game4Fixture::StartPlay() {
    // input() reads a field of control(), so the level must be loaded before this is called.
    MiniGameFixture::StartPlay([&] { return input() && input()->shown(); }, "the throw input");
}

void Game4Fixture::Drag(float dx, float dy) {
    const Vector3 r = input()->region();
    InputInjector::Get().Drag({r.x, r.y}, {r.x + dx, r.y + dy}, kDragSeconds, kFinger);
    // The extra 0.1 s carries the game past the release, so the throw has been handled on return.
    game.RunFor(kDragSeconds + 0.1);
}

bool Game4Fixture::RunUntilThrowReady(double limitSeconds) {
    const double step = 0.05;
    for (double t = 0; t < limitSeconds; t += step) {
        if (input()->shown() && player()->_isActive && player()->_isCanThrowBall) return true;
        game.RunFor(step);
    }
    return false;
}
