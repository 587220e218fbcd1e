// A headless rope-game level: the shared mini-game fixture with this game's helpers to tap and to move
// the rope.
#pragma once

#include "games/game5/Game5Control.h"
#include "games/game5/Game5Def.h"
#include "games/game5/PlayerControl.h"
#include "tests/support/MiniGameFixture.h"

using Game5Options = MiniGameOptions;

class Game5Fixture : public MiniGameFixture {
public:
    explicit Game5Fixture(Game5Options options = {});

    /// Taps the start button and runs until play has begun.
    void StartPlay();
    /// One tap of a finger on the scene (down next frame, up the frame after).
    void Tap();
    /// Taps evenly at `perSecond` for `seconds`.
    void TapFor(double seconds, double perSecond);

    Game5::PlayerControl* player() const { return Game5::PlayerControl::I(); }
    Game5::Game5Control* control() const { return Game5::Game5Control::I(); }
    /// Puts the rope's middle at world z.
    void SetRopeZ(float z);
};
