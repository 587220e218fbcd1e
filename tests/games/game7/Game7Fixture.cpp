// The smash test fixture.
#include "tests/games/game7/Game7Fixture.h"

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/storage/PlayerPrefs.h"
#include "games/game7/Game7Scene.h"

namespace {
// Loads a smash level from a chosen number of stored wins and plays it through taps on holes.
// Waiting for a hole and tapping it are separate steps, so a test can also tap a closed one.
constexpr int kFinger = 5;
}

Game7Fixture::Game7Fixture(Game7Options options)
    : MiniGameFixture(Game7::kBuildIndex, Game7::Register, options) {
    // Zero writes nothing to the store.
    if (options.storedWins) PlayerPrefs::SetInt(Game7::Game7Control::kStageKey, options.storedWins);
}

void Game7Fixture::StartPlay() {
    MiniGameFixture::StartPlay([&] { return player() && player()->_isActive; });
}

void Game7Fixture::TapHole(size_t k) {
    const Vector3 p = Camera::main()->WorldToScreenPoint(hole(k)->transform()->position());
    InputInjector::Get().Tap({p.x, p.y}, kFinger);
    RunLogicFrames(3);
}

bool Game7Fixture::RunUntilOpen(size_t k, double limitSeconds) {
    const double step = 1.0 / 60;
    for (double t = 0; t < limitSeconds; t += step) {
        if (hole(k)->IsOpen()) return true;
        RunLogicFrames(1);
    }
    // Looks once more after the last frame, so a hole that opens on it still counts.
    return hole(k)->IsOpen();
}
