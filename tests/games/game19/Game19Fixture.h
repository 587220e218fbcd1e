// A headless key-and-knife level: the shared mini-game fixture with this game's helpers to draw a role,
// to claim it and to run until the player can move.
#pragma once

#include "games/game19/Characters.h"
#include "games/game19/Game19Control.h"
#include "tests/support/MiniGameFixture.h"

class Game19Fixture : public MiniGameFixture {
public:
    explicit Game19Fixture(MiniGameOptions options = {});

    /// Taps start, spins, and (unless the autopilot plays) forces the drawn role to `survivor`, claims and
    /// runs until the player can move.
    void StartPlay(bool survivor);

    Game19::Game19Control* control() const { return Game19::Game19Control::I(); }
    Game19::PlayerController* player() const { return Game19::PlayerController::I(); }
    Game19::HunterManager* hunters() const { return Game19::HunterManager::I(); }
    Game19::SurvivorManager* survivors() const { return Game19::SurvivorManager::I(); }
    Game19::CountdownView* countdown() const { return Game19::CountdownView::I(); }
};
