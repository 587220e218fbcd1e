// A headless doll-game level: the shared mini-game fixture with this game's stored progress and helpers to
// steer and to wait for the doll's lights.
#pragma once

#include "games/game1/Game1Control.h"
#include "games/game1/Game1Def.h"
#include "games/game1/PlayerController.h"
#include "games/game1/UiManager.h"
#include "games/game1/enemCtr.h"
#include "tests/support/MiniGameFixture.h"

#include <optional>

struct Game1Options {
    uint64_t seed = 7;
    /// A player who has won the level before sees the full course and the normal song.
    bool wonBefore = true;
    /// Visits of the level already counted (the map cycle).
    std::optional<int> countPlay;
    /// Puts an autopilot into every scene, as `--autoplay` does.
    std::optional<AutopilotMode> autopilot;
    /// Drawn frames a second of the headless run.
    int hz = 60;
};

class Game1Fixture : public MiniGameFixture {
public:
    explicit Game1Fixture(Game1Options options = {});

    /// Taps the start button and runs until play has begun.
    void StartPlay();
    /// Holds the stick at `axes` (-1..1 each) until `Release`.
    void Hold(Vector2 axes);
    void Release();
    /// Runs until the doll's red phase is armed (moving now kills).
    void RunUntilArmed(double limitSeconds = 30);
    /// Runs until a red light shows (the first quarter second is still safe).
    void RunUntilRed(double limitSeconds = 30);

    Game1::PlayerController* player() const { return Game1::PlayerController::I(); }
    Game1::enemCtr* doll() const;
    Game1::UiManager* ui() const { return Game1::UiManager::instance(); }
    Game1::Game1Control* control() const { return Game1::Game1Control::I(); }
};
