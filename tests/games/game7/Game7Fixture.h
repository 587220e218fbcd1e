// A headless smash level: the shared mini-game fixture with this game's helpers to tap a hole and to wait
// for one to open.
#pragma once

#include "games/game7/Game7Control.h"
#include "games/game7/Game7Def.h"
#include "games/game7/Hole.h"
#include "games/game7/PlayerControl.h"
#include "tests/support/MiniGameFixture.h"

struct Game7Options : MiniGameOptions {
    /// Wins stored before the level loads (they choose the stage).
    int storedWins = 0;
};

class Game7Fixture : public MiniGameFixture {
public:
    explicit Game7Fixture(Game7Options options = {});

    /// Taps the start button and runs until play has begun.
    void StartPlay();
    /// A finger's tap on the centre of hole `k` as the camera shows it, and the frames it takes to land.
    void TapHole(size_t k);
    /// Runs until hole `k` is open (false when it did not open within `limitSeconds`).
    bool RunUntilOpen(size_t k, double limitSeconds = 10);

    Game7::Game7Control* control() const { return Game7::Game7Control::I(); }
    Game7::PlayerControl* player() const { return Game7::PlayerControl::I(); }
    Game7::Hole* hole(size_t k) const { return control()->_allHoles.at(k); }
    int hits() const { return control()->_currentHitSuccess; }
};
