// The climbing-game test fixture.
#include "tests/games/game11/Game11Fixture.h"

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "games/game11/Game11Scene.h"

namespace {
// Swipes and taps share this finger id, so they act as one finger.
constexpr int kFinger = 5;
// The screen size is read on each call. The point is centred across and a little above half
// height.
Vector2 Middle() {
    return {0.5f * static_cast<float>(Screen::width), 0.6f * static_cast<float>(Screen::height)};
}
}  // namespace

Game11Fixture::Game11Fixture(MiniGameOptions options)
    : MiniGameFixture(Game11::kBuildIndex, Game11::Register, options) {}

// The map comes up after the base load has returned, so helpers that need the wall must wait for
// it here.
void Game11Fixture::LoadLevel() {
    MiniGameFixture::LoadLevel();
    game.RunUntil([&] { return control() && control()->level(); }, 5, "the map to come up");
}

void Game11Fixture::StartPlay() {
    MiniGameFixture::StartPlay([&] { return player() && player()->_isActive; });
}

void Game11Fixture::Swipe(float dy, float seconds) {
    InputInjector::Get().Swipe(Middle(), {0, dy}, seconds, kFinger);
}

void Game11Fixture::Tap() {
    InputInjector::Get().Tap(Middle(), kFinger);
}

void Game11Fixture::RunUntilTopOfLeap() {
    // The flag is also false before the leap, so waiting for it to rise must come first, or the
    // second wait would end at once.
    game.RunUntil([&] { return player()->_isFlyUp; }, 3, "the leap");
    game.RunUntil([&] { return !player()->_isFlyUp; }, 3, "the top of the leap");
}

void Game11Fixture::HangAt(float y) {
    Transform* t = player()->transform();
    // The x part of `_posClimbFly` is used as the world z at which the climber hangs.
    t->SetPosition({0, y, player()->_posClimbFly.x});
}

float Game11Fixture::height() const {
    return player()->transform()->position().y;
}
