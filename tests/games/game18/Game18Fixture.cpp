// The rope-game test fixture.
#include "tests/games/game18/Game18Fixture.h"

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "games/game18/Game18Scene.h"

namespace {
// Drives the level through one injected finger. `Hold`, `Lift` and `Tap` share the same finger id,
// so a lift ends exactly the touch that a hold began, and the touch point is a fraction of the
// current screen size. The player is reached through the control.
constexpr int kFinger = 5;
Vector2 Middle() {
    return {0.5f * static_cast<float>(Screen::width), 0.45f * static_cast<float>(Screen::height)};
}
}  // namespace

Game18Fixture::Game18Fixture(MiniGameOptions options)
    : MiniGameFixture(Game18::kBuildIndex, Game18::Register, options) {}

Game18::PlayerController* Game18Fixture::player() const {
    // Null until the control exists, which is why `StartPlay` tests the pointer before it asks for
    // `isActive`.
    return control() ? control()->playerController : nullptr;
}

void Game18Fixture::StartPlay() {
    MiniGameFixture::StartPlay([&] { return player() && player()->isActive; });
}

void Game18Fixture::Hold() {
    InputInjector::Get().PointerDown(Middle(), kFinger);
}

void Game18Fixture::Lift() {
    InputInjector::Get().Release(kFinger);
}

void Game18Fixture::Tap() {
    InputInjector::Get().Tap(Middle(), kFinger);
}

void Game18Fixture::PlaceAlone(float z) {
    player()->transform()->SetPosition({0, 0, z});
    player()->SetGamerInFront(nullptr);
}
