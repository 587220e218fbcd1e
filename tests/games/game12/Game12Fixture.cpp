// The escape test fixture.
#include "tests/games/game12/Game12Fixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Joystick.h"
#include "games/game12/Game12Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace Game12;

// Prepares a headless escape run and gives tests direct ways to steer, place and find its
// characters. Unless the shipped compound is asked for, construction replaces the current
// definition with the stripped one, so tests edit def() after making the fixture and before
// LoadLevel. Hold and Release go through the input injector like a finger, while Place moves an
// object directly.
Game12Fixture::Game12Fixture(Game12Options options)
    : MiniGameFixture(kBuildIndex, Register,
                      {.seed = options.seed, .autopilot = options.autopilot, .ads = options.ads, .hz = options.hz}) {
    if (!options.shipped) def() = TestCompound();
}

Game12Def Game12Fixture::TestCompound() {
    // Starts from the loaded definition, so speeds and other tuning stay as shipped and only the
    // lists and the start are changed.
    Game12Def d = Game12Def::Load();
    d.staffs.clear();
    d.guards.clear();
    d.hazards.clear();
    d.walls.clear();
    d.playerStart = {0, 0, 2};
    return d;
}

GuardDef Game12Fixture::StandingGuard(const Vector3& position, float yaw) {
    GuardDef g;
    g.position = position;
    g.yaw = yaw;
    g.detectRadius = 4;
    g.detectAngle = 40;
    // A single endless idle state: the guard neither turns nor walks, so its cone stays where the
    // test aimed it.
    g.loop = {StateConfigure{.idleInfinity = true}};
    return g;
}

void Game12Fixture::StartPlay() {
    MiniGameFixture::StartPlay([&] { return master() && master()->TypeStateGame == TypeStateGame::Playing; },
                               "the escape to start");
}

void Game12Fixture::Hold(Vector2 axes) {
    Joystick* stick = FindObjectOfType<Joystick>();
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    ASSERT_NE(stick, nullptr) << "no joystick on screen";
    InputInjector::Get().HoldJoystick(*stick, axes);
}

void Game12Fixture::Release() {
    InputInjector::Get().Release();
}

void Game12Fixture::Place(Component* c, const Vector3& position) {
    c->transform()->SetPosition(position);
    // Otherwise the body would carry its old motion away from the new place.
    if (auto* rb = c->GetComponent<Rigidbody>()) rb->SetVelocity(Vec3::zero);
    // Hands the moved transform to physics at once, so that the next query finds the body there.
    Physics::SyncTransforms();
}

std::vector<Staff*> Game12Fixture::staffs() const {
    std::vector<Staff*> out = FindObjectsOfType<Staff>();
    // Sorting by name makes the indexes tests use repeatable. Names compare as text, so one ending
    // in 10 comes before one ending in 2.
    std::sort(out.begin(), out.end(),
              [](const Staff* a, const Staff* b) { return a->gameObject()->name < b->gameObject()->name; });
    return out;
}

std::vector<EnemyStateMachine*> Game12Fixture::guards() const {
    std::vector<EnemyStateMachine*> out = FindObjectsOfType<EnemyStateMachine>();
    std::sort(out.begin(), out.end(), [](const EnemyStateMachine* a, const EnemyStateMachine* b) {
        return a->gameObject()->name < b->gameObject()->name;
    });
    return out;
}
