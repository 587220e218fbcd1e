// A headless climbing level: the shared mini-game fixture with this game's helpers to swipe, tap, put the
// climber at a height and wait for the map.
#pragma once

#include "games/game11/Game11Control.h"
#include "games/game11/Game11Def.h"
#include "games/game11/PlayerControl.h"
#include "tests/support/MiniGameFixture.h"

class Game11Fixture : public MiniGameFixture {
public:
    explicit Game11Fixture(MiniGameOptions options = {});

    /// Loads the level and runs until its map is up.
    void LoadLevel();
    /// Taps the start button and runs until the climber takes input.
    void StartPlay();
    /// A finger moving `dy` pixels (negative: down the screen) in `seconds`, from the screen's middle.
    void Swipe(float dy, float seconds);
    /// One tap in the screen's middle (down next frame, up the frame after).
    void Tap();
    /// Runs until the climber leaves the wall, then until it has finished rising.
    void RunUntilTopOfLeap();
    /// Puts the climber hanging on the wall at world height y.
    void HangAt(float y);
    float height() const;

    Game11::PlayerControl* player() const { return Game11::PlayerControl::I(); }
    Game11::Game11Control* control() const { return Game11::Game11Control::I(); }
};
