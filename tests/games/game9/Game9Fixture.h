// A headless strike-game level: the shared mini-game fixture with this game's helpers to steer and to place
// the opponents.
#pragma once

#include "games/game9/CharacterControl.h"
#include "games/game9/EnemyBot.h"
#include "games/game9/Game9Control.h"
#include "games/game9/Game9Def.h"
#include "tests/support/MiniGameFixture.h"

class Game9Fixture : public MiniGameFixture {
public:
    explicit Game9Fixture(MiniGameOptions options = {});

    /// Taps the start button and runs until the character may move.
    void StartPlay();
    /// Holds the stick at `axes` (each -1..1) as a finger would.
    void Hold(Vector2 axes);
    void Release();
    /// Puts opponent `i` at a point and keeps it there (it wanders no more).
    void Pin(int i, const Vector3& at);
    /// Puts every opponent far from the character and keeps them there.
    void PinAllAway();
    /// Puts opponents 0 .. count - 1 in reach one after another, each until it is struck.
    void StrikeFirst(int count);

    Game9::CharacterControl* character() const { return Game9::CharacterControl::I(); }
    Game9::Game9Control* control() const { return Game9::Game9Control::I(); }
    Game9::EnemyHandle* enemies() const { return Game9::EnemyHandle::I(); }
    Game9::EnemyBot* enemy(int i) const { return enemies()->_enemies[static_cast<size_t>(i)]; }
};
