// A headless rope-game level on a fresh data folder: the scene as the app registers it, scripted services,
// and helpers to start play, tap, and read what the player sees.
#pragma once

#include "core/GameMaster.h"
#include "games/common/Autopilot.h"
#include "games/game5/Game5Control.h"
#include "games/game5/Game5Def.h"
#include "games/game5/PlayerControl.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ScriptedServices.h"

#include <optional>
#include <string>

struct Game5Options {
    uint64_t seed = 7;
    /// Puts an autopilot into every scene, as `--autoplay` does.
    std::optional<AutopilotMode> autopilot;
    /// Scripted advertisements through the real ad policy, every rewarded one granted (boosters, revive).
    bool ads = false;
};

class ScriptedMediationAds;

class Game5Fixture {
public:
    explicit Game5Fixture(Game5Options options = {});

    HeadlessEngine game;
    ScriptedServices services = ScriptedServices::Install();

    /// Loads the level (and waits for its first frame).
    void LoadLevel();
    /// Taps the start button and runs until play has begun.
    void StartPlay();
    /// One tap of a finger on the scene (down next frame, up the frame after).
    void Tap();
    /// Taps evenly at `perSecond` for `seconds`.
    void TapFor(double seconds, double perSecond);
    /// Runs until the revive offer shows.
    void RunUntilReviveOffer(double limitSeconds = 30);
    /// What a granted rewarded advertisement of the offer does.
    void GrantRevive();

    Game5::PlayerControl* player() const { return Game5::PlayerControl::I(); }
    Game5::Game5Control* control() const { return Game5::Game5Control::I(); }
    GameMaster* master() const { return GameMaster::I(); }
    /// Taps the named button as a finger would, then lets the tap through; false when it is not shown.
    bool Press(const std::string& name);
    /// Puts the rope's middle at world z.
    void SetRopeZ(float z);
    int activeScene() const;

    ScriptedMediationAds* sdk = nullptr;

private:
    Connection autopilot_;
};
