// The run-and-slap test fixture.
#include "tests/games/game6/Game6Fixture.h"

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/Rigidbody.h"
#include "games/game6/Game6Scene.h"

namespace {
// Supplies the helpers that take a level into play, on to the duel, and tap for the player. The
// duel helper reads the player and control singletons, so a level must already be loaded when it
// is called.
constexpr int kFinger = 5;
}

Game6Fixture::Game6Fixture(Game6Options options)
    : MiniGameFixture(Game6::kBuildIndex, Game6::Register, options) {}

void Game6Fixture::StartPlay() {
    MiniGameFixture::StartPlay([&] { return player() && player()->IsActive(); });
}

void Game6Fixture::RunToDuel() {
    // A few metres before the checkpoint, clear of the items.
    const Vector3 near{0, 0, Game6::Game6Def::Current().run.checkpointZ - 3};
    // Body and transform are set to the same spot, so physics and scene agree at once.
    player()->_body->MovePosition(near);
    player()->transform()->SetPosition(near);
    game.RunUntil(
        [&] {
            // Applied at each poll while the player is active: 0.3 becomes 0.5, 0.8 stays.
            if (player()->IsActive() && player()->_currentHP < 0.5f) player()->_currentHP = 0.5f;
            return control()->dueling();
        },
        40, "the duel");
}

void Game6Fixture::Tap() {
    InputInjector::Get().Tap(
        {0.5f * static_cast<float>(Screen::width), 0.5f * static_cast<float>(Screen::height)}, kFinger);
    RunLogicFrames(3);
}
