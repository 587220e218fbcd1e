// A headless run-and-slap level: the shared mini-game fixture with this game's helpers to reach the duel
// and to tap.
#pragma once

#include "games/game6/EnemyControl.h"
#include "games/game6/Game6Control.h"
#include "games/game6/Game6Def.h"
#include "games/game6/PanelInGame.h"
#include "games/game6/PlayerControl.h"
#include "tests/support/MiniGameFixture.h"

using Game6Options = MiniGameOptions;

class Game6Fixture : public MiniGameFixture {
public:
    explicit Game6Fixture(Game6Options options = {});

    /// Taps the start button and runs until the run is on.
    void StartPlay();
    /// Puts the runner just before the checkpoint and runs until the duel has begun; the player's health
    /// is topped up on the way so the run cannot end it.
    void RunToDuel();
    /// One tap of a finger on the scene.
    void Tap();

    Game6::Game6Control* control() const { return Game6::Game6Control::I(); }
    Game6::PlayerControl* player() const { return Game6::PlayerControl::I(); }
    Game6::PlayerFighting* fighting() const { return player()->_playerFighting; }
    Game6::EnemyControl* enemy() const { return control()->_enemyControl; }
    Game6::PanelInGame* panel() const { return control()->MyPanelInGame; }
};
