// A headless team-race level: the shared mini-game fixture with this game's helpers to run to a
// challenge and to tap the throw button.
#pragma once

#include "games/game16/Challenge.h"
#include "games/game16/Game16Control.h"
#include "games/game16/Group.h"
#include "games/game16/StoneThrowing.h"
#include "tests/support/MiniGameFixture.h"

class Game16Fixture : public MiniGameFixture {
public:
    explicit Game16Fixture(MiniGameOptions options = {});

    /// Loads, taps the start button and runs until the group runs.
    void StartRun();
    /// Runs until the group stands in challenge `stage` (1..3), its countdown started.
    void RunToChallenge(int stage, double limitSeconds = 40);
    /// The open challenge, or null.
    Game16::ChallengeBase* openChallenge() const;
    /// One tap of a finger on the throw button.
    void TapThrow();
    /// Runs until the revive offer shows and grants it.
    void TimeOutAndRevive();

    Game16::PlayerController* group() const { return Game16::PlayerController::I(); }
    Game16::Game16Control* control() const { return Game16::Game16Control::I(); }
    Game16::CountdownView* clock() const { return control()->countdownView; }
};
