// A headless shape-row level: the shared mini-game fixture with this game's helpers to press shapes and to
// cross rows.
#pragma once

#include "games/game8/Board.h"
#include "games/game8/Game8Control.h"
#include "games/game8/Game8Def.h"
#include "games/game8/PlayerControl.h"
#include "tests/support/MiniGameFixture.h"

#include <string>

class Game8Fixture : public MiniGameFixture {
public:
    explicit Game8Fixture(MiniGameOptions options = {});

    /// Taps the start button and runs until the first row takes a press.
    void StartPlay();
    /// Runs until the board takes a press.
    void WaitForRow();
    /// Presses the shape button as a finger would; false when it is not shown.
    bool PressShape(Game8::TypeShape shape);
    /// The safe shape, and a wrong one, of the row to jump to.
    Game8::TypeShape SafeShape() const;
    Game8::TypeShape WrongShape() const;
    /// Waits for the row, presses its safe shape and runs until the player has landed on it.
    void StepSafely();
    /// Waits for the row, presses a wrong shape and runs until the loss.
    void StepWrongly();

    Game8::BoardControl* board() const { return Game8::BoardControl::I(); }
    Game8::PlayerControl* player() const { return Game8::PlayerControl::I(); }
    Game8::Game8Control* control() const { return Game8::Game8Control::I(); }
    /// What the clock reads.
    std::string clock() const;
};
