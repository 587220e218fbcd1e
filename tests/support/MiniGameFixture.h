// A headless mini-game level on a fresh data folder: the scene as the app registers it with the result
// scene, scripted services, optionally scripted advertisements and an autopilot, and the helpers every
// game's fixture shares (load, start, press a button, the revive offer).
#pragma once

#include "core/GameMaster.h"
#include "games/common/Autopilot.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ScriptedServices.h"

#include <functional>
#include <optional>
#include <string_view>

class Engine;
class ScriptedMediationAds;

struct MiniGameOptions {
    uint64_t seed = 7;
    /// Puts an autopilot into every scene, as `--autoplay` does.
    std::optional<AutopilotMode> autopilot;
    /// Scripted advertisements through the real ad policy, every rewarded one granted (boosters, revive).
    bool ads = false;
    /// Drawn frames a second of the headless run; game logic runs at 60 Hz whatever it is.
    int hz = 60;
};

class MiniGameFixture {
public:
    /// The game's scene under `buildIndex` (registered by `registerGame`) is the whole level list.
    MiniGameFixture(int buildIndex, void (*registerGame)(Engine&), MiniGameOptions options = {});

    HeadlessEngine game;
    ScriptedServices services = ScriptedServices::Install();
    /// The scripted advertising service when `ads` was asked for.
    ScriptedMediationAds* sdk = nullptr;

    /// Runs drawn frames until `count` frames of game logic have run (at 120 drawn frames a second every
    /// other drawn frame runs none).
    void RunLogicFrames(int64_t count);
    /// Loads the level (and waits for its first frames); counts its losses from then on.
    void LoadLevel();
    /// Taps the start button and runs until `started` holds (`what` names it in a failure).
    void StartPlay(const std::function<bool()>& started, const char* what = "play to start");
    /// Taps the named button as a finger would, then lets the tap through; false when it is not shown.
    bool Press(std::string_view objectName);
    /// The revive offer is up.
    bool ReviveShown() const;
    /// Runs until the revive offer shows.
    void RunUntilReviveOffer(double limitSeconds = 30);
    /// What a granted rewarded advertisement of the offer does: the revive handlers, then the offer closes.
    void GrantRevive();

    /// Runs until the level is won or finally lost; the state it ended in.
    TypeStateGame RunUntilLevelEnds(double limitSeconds = 120);
    /// Runs until the result screen is the active scene.
    void RunUntilResultScreen(double limitSeconds = 10);

    GameMaster* master() const { return GameMaster::I(); }
    int activeScene() const;
    /// `GameMaster::OnGameOver` raised since the level loaded.
    int losses() const { return losses_; }

private:
    int buildIndex_;
    Connection autopilot_;
    Connection lossCount_;
    int losses_ = 0;
};
