// A headless plank-game level: the shared mini-game fixture with this game's helpers to tap a half of
// the screen and to put the walker where a rule needs it.
#pragma once

#include "games/game10/Game10Control.h"
#include "games/game10/Game10Def.h"
#include "games/game10/PlayerControl.h"
#include "tests/support/MiniGameFixture.h"

class Game10Fixture : public MiniGameFixture {
public:
    explicit Game10Fixture(MiniGameOptions options = {});

    /// Taps the start button and runs until the walker walks.
    void StartPlay();
    /// One tap of a finger on the right or the left half (down next frame, up the frame after).
    void Tap(bool right);
    /// Puts the walker on the plank's middle line at world z.
    void PlaceAt(float z);

    Game10::PlayerControl* player() const { return Game10::PlayerControl::I(); }
    Game10::Game10Control* control() const { return Game10::Game10Control::I(); }
};
