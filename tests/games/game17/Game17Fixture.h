// A headless platform-game level: the shared mini-game fixture with this game's actors at hand.
#pragma once

#include "games/game17/Characters.h"
#include "games/game17/Game17Control.h"
#include "games/game17/Game17Def.h"
#include "games/game17/Platform.h"
#include "tests/support/MiniGameFixture.h"

class Game17Fixture : public MiniGameFixture {
public:
    explicit Game17Fixture(MiniGameOptions options = {});

    /// Taps the start button and runs until the player steers.
    void StartPlay();

    Game17::PlayerController* player() const { return Game17::PlayerController::I(); }
    Game17::Game17Control* control() const { return Game17::Game17Control::I(); }
    Game17::PlatformManager* field() const { return Game17::PlatformManager::I(); }
    Game17::BotManager* bots() const { return Game17::BotManager::I(); }
    /// The fall countdown is on the screen.
    bool countdownShown() const {
        return control() && control()->countdownFall && control()->countdownFall->shown();
    }
};
