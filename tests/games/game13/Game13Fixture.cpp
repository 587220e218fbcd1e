// The crowd-runner test fixture.
#include "tests/games/game13/Game13Fixture.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Joystick.h"
#include "games/game13/Game13Scene.h"

#include <gtest/gtest.h>

using namespace Game13;

// Puts a short bare road in the current definition, then plays it through the on-screen stick. The
// definition is replaced during construction, so a test edits def() after that and before it loads
// the level. A held stick stays held until Release.
Game13Fixture::Game13Fixture(Game13Options options)
    : MiniGameFixture(kBuildIndex, Register,
                      {.seed = options.seed, .autopilot = options.autopilot, .ads = options.ads, .hz = options.hz}) {
    if (!options.shippedRoad) def() = TestRoad();
}

Game13Def Game13Fixture::TestRoad() {
    Game13Def d = Game13Def::Load();
    d.road = {{-6, 60}};
    d.runners.clear();
    d.saws.clear();
    d.spiners.clear();
    d.jumpAreas.clear();
    d.guards.clear();
    d.start = {0, 0, 0};
    d.finalRoad.triggerZ = 40;
    d.finalRoad.line = {0, 0, 42};
    d.finalRoad.pointMembers = {0, 0, 44};
    d.finalRoad.pointJanitors = {0, 0, 50};
    d.finalRoad.spawnPoint = {0, 0, 55};
    d.finalRoad.totalEnemy = 3;
    d.camera.fightPosition = {6, 9, 40};
    d.camera.fightLookAt = {0, 0, 47};
    d.camera.endPosition = {0, 5, 38};
    d.camera.endLookAt = {0, 1, 45};
    return d;
}

void Game13Fixture::StartPlay() {
    MiniGameFixture::StartPlay([&] { return player() && player()->IsActive; }, "the crowd to steer");
}

void Game13Fixture::Hold(Vector2 axes) {
    Joystick* stick = FindObjectOfType<Joystick>();
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_NE(stick, nullptr) << "no joystick on screen";
    InputInjector::Get().HoldJoystick(*stick, axes);
}

void Game13Fixture::Release() {
    InputInjector::Get().Release();
}
