// A headless rope-game level: the shared mini-game fixture with this game's helpers to hold, lift and tap
// a finger, to place the player and to stand the rope at a point of its turn.
#pragma once

#include "games/game18/Game18Control.h"
#include "games/game18/Game18Def.h"
#include "games/game18/Gamers.h"
#include "tests/support/MiniGameFixture.h"

class Game18Fixture : public MiniGameFixture {
public:
    explicit Game18Fixture(MiniGameOptions options = {});

    /// Taps the start button and runs until the player can walk.
    void StartPlay();
    /// A finger down in the middle of the screen (the player walks while it stays), and lifted.
    void Hold();
    void Lift();
    /// A quick tap: down next frame, up the frame after.
    void Tap();
    /// Puts the player at world z on the lane with nobody in front of it.
    void PlaceAlone(float z);

    Game18::PlayerController* player() const;
    Game18::Game18Control* control() const { return Game18::Game18Control::I(); }
    Game18::Rope* rope() const { return Game18::Rope::I(); }
    Game18::BotManager* bots() const { return Game18::BotManager::I(); }
    Game18::Countdown* countdown() const { return Game18::Countdown::I(); }
};
