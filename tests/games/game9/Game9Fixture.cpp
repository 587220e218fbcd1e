// The strike-game test fixture.
#include "tests/games/game9/Game9Fixture.h"

#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Joystick.h"
#include "games/game9/Game9Scene.h"

namespace {
constexpr int kStickFinger = 0;
}

using namespace Game9;

Game9Fixture::Game9Fixture(MiniGameOptions options) : MiniGameFixture(kBuildIndex, Register, options) {}

void Game9Fixture::StartPlay() {
    // The pointer is tested before its field, so the condition can be asked while there is no
    // character yet.
    MiniGameFixture::StartPlay([&] { return character() && character()->_isActive; }, "the character to be free");
}

void Game9Fixture::Hold(Vector2 axes) {
    Joystick* stick = character()->_joystick.get();
    if (stick) InputInjector::Get().HoldJoystick(*stick, axes, kStickFinger);
    RunLogicFrames(3);
}

void Game9Fixture::Release() {
    InputInjector::Get().Release(kStickFinger);
    RunLogicFrames(3);
}

void Game9Fixture::Pin(int i, const Vector3& at) {
    EnemyBot* e = enemy(i);
    e->transform()->SetPosition(at);
    e->isStarted = false;
}

void Game9Fixture::PinAllAway() {
    const Vector2 x = Game9Def::Current().arena.rangeX;
    const Vector2 z = Game9Def::Current().arena.rangeZ;
    // Even indices take the high x end and odd ones the low end, all on the high z edge: with
    // rangeX (-5, 5), opponent 0 goes to x = 5 and opponent 1 to x = -5.
    for (size_t i = 0; i < enemies()->_enemies.size(); ++i)
        Pin(static_cast<int>(i), {i % 2 ? x.x : x.y, 0, z.y});
}

void Game9Fixture::StrikeFirst(int count) {
    for (int i = 0; i < count; ++i) {
        // The count is read afresh before each pin, so each round waits for one more strike; it
        // tells that an opponent was struck, not which one.
        const int before = control()->_currentEnemyDie;
        Pin(i, character()->transform()->position() + Vector3{1, 0, 0});
        game.RunUntil([&] { return control()->_currentEnemyDie == before + 1; }, 3, "a strike");
    }
}
