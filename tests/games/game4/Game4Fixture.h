// A headless marbles level: the shared mini-game fixture with this game's helpers to drag from the ball
// and to wait for turns.
#pragma once

#include "games/game4/Ball.h"
#include "games/game4/Game4Control.h"
#include "games/game4/Game4Def.h"
#include "games/game4/InputThrowBall.h"
#include "games/game4/PanelInGame.h"
#include "games/game4/PlayerControl.h"
#include "tests/support/MiniGameFixture.h"

struct Game4Options : MiniGameOptions {
    /// Wins stored before the level loads (they choose the layout).
    int storedWins = 0;
};

class Game4Fixture : public MiniGameFixture {
public:
    explicit Game4Fixture(Game4Options options = {});

    /// Taps the start button and runs until the throw input shows over the first ball.
    void StartPlay();
    /// A finger from the ball on screen, moved by (dx, dy) pixels (y up) and lifted.
    void Drag(float dx, float dy);
    /// Runs until the player may throw again (false when it did not come within `limitSeconds`).
    bool RunUntilThrowReady(double limitSeconds = 20);

    Game4::Game4Control* control() const { return Game4::Game4Control::I(); }
    Game4::PlayerControl* player() const { return Game4::PlayerControl::I(); }
    Game4::InputThrowBall* input() const { return control()->inputThrowBall; }
    Game4::PanelInGame* panel() const { return control()->MyPanelInGame; }
};
