// The rope-game test fixture.
#include "tests/games/game5/Game5Fixture.h"

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "games/game5/Game5Scene.h"

namespace {
constexpr int kFinger = 5;
}

Game5Fixture::Game5Fixture(Game5Options options)
    : MiniGameFixture(Game5::kBuildIndex, Game5::Register, options) {}

void Game5Fixture::StartPlay() {
    MiniGameFixture::StartPlay([&] { return player() && player()->_isActive; });
}

void Game5Fixture::Tap() {
    // The point follows the current screen size. No frame runs here, so the tap lands only once
    // the caller advances the game.
    InputInjector::Get().Tap(
        {0.5f * static_cast<float>(Screen::width), 0.5f * static_cast<float>(Screen::height)}, kFinger);
}

void Game5Fixture::TapFor(double seconds, double perSecond) {
    // perSecond must be above zero. At 4 a second for 1 s the taps fall at 0, 0.25, 0.5 and 0.75.
    const double gap = 1.0 / perSecond;
    for (double t = 0; t < seconds; t += gap) {
        Tap();
        game.RunFor(gap);
    }
}

void Game5Fixture::SetRopeZ(float z) {
    // Only z changes, so the rope keeps its height and sideways place.
    Transform* rope = player()->_ropeModel;
    Vector3 p = rope->position();
    p.z = z;
    rope->SetPosition(p);
}
