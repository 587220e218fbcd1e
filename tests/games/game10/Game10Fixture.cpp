// The plank-game test fixture.
#include "tests/games/game10/Game10Fixture.h"

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "games/game10/Game10Scene.h"

namespace {
// One finger id for each tap, so successive taps belong to the same finger.
constexpr int kFinger = 5;
}

Game10Fixture::Game10Fixture(MiniGameOptions options)
    : MiniGameFixture(Game10::kBuildIndex, Game10::Register, options) {}

// The walker is tested for null before its flag, in case the wait begins before it exists.
void Game10Fixture::StartPlay() {
    MiniGameFixture::StartPlay([&] { return player() && player()->_isActive; });
}

// On a screen 1000 pixels wide the tap lands at x = 200 or 800, well clear of the dividing middle.
void Game10Fixture::Tap(bool right) {
    InputInjector::Get().Tap({(right ? 0.8f : 0.2f) * static_cast<float>(Screen::width),
                              0.1f * static_cast<float>(Screen::height)},
                             kFinger);
}

void Game10Fixture::PlaceAt(float z) {
    player()->transform()->SetPosition({0, 0, z});
}
