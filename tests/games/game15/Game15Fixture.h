// A headless rooms-game level: the shared mini-game fixture with this game's actors at hand.
#pragma once

#include "games/game15/Characters.h"
#include "games/game15/Game15Control.h"
#include "games/game15/Game15Def.h"
#include "games/game15/Rooms.h"
#include "games/game15/Views.h"
#include "tests/support/MiniGameFixture.h"

class Game15Fixture : public MiniGameFixture {
public:
    explicit Game15Fixture(MiniGameOptions options = {});

    /// Taps the start button and runs until the first round's call is out (the contestants set off).
    void StartPlay();
    /// Runs until the player may steer in the current round.
    void RunUntilRunning(double limitSeconds = 30);

    Game15::PlayerController* player() const { return Game15::PlayerController::I(); }
    Game15::Game15Control* control() const { return Game15::Game15Control::I(); }
    Game15::RoomManager* rooms() const { return Game15::RoomManager::I(); }
    Game15::BotManager* bots() const { return Game15::BotManager::I(); }
    Game15::Room* room(int i) const { return rooms()->rooms[static_cast<size_t>(i)]; }
    /// Puts the player in the middle of room `i` (as steering there would).
    void PlacePlayerIn(int i);
};
