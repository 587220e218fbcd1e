// The controller base every mini-game derives from: the game-flow contract plus the loss latch.
#pragma once

#include "core/GamePlayControl.h"
#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class GameObject;

/// The play HUD (clock, hints, stick, in-game booster offers) leaves the screen as soon as the level is
/// decided, before any celebration, shot or revive offer, and comes back with a granted revive. A win or a
/// loss reported to the game flow decides the level; a game whose celebration or shot comes before that
/// report calls `SceneLevelDecided()` when it starts.
///
/// A loss may end in a revive offer while the state stays `Playing`, and every further `GameOver()` then
/// burns a revive unit. The latch makes a loss count once: the first report goes to the game flow, later
/// ones (a second hazard, a clock still running) are dropped until a revive clears it.
class MiniGameControl : public GamePlayControl {
public:
    /// Reports the player's loss to `GameMaster::GameOver()` unless a loss is already reported; true when
    /// this call reported it.
    bool ReportLoss();
    /// The loss of the scene's controller; a scene whose controller is not a MiniGameControl reports to
    /// the game flow directly.
    static bool ReportSceneLoss();
    /// A loss was reported and no revive has come since.
    bool lossReported() const { return _lossReported; }
    /// Revives granted in this scene.
    int revivesGranted() const { return _revivesGranted; }

    /// Clears the latch, brings the play HUD back, then the base revive (its listeners restore the actors).
    void Revive() override;

    /// The level entry a game plays: the wins so far stored under `key` (a count in the preferences store)
    /// modulo `count`; a negative stored count plays the first entry with one warning line.
    static int StoredLevelIndex(const char* key, int count);
    /// One more win stored under `key`.
    static void CountWin(const char* key);
    /// The object holding the play HUD; unset, the in-game panel's object.
    Ref<GameObject> _playHud;
    /// The play HUD leaves the screen now (once; nothing when it is already gone).
    void LevelDecided();
    /// `LevelDecided` of the scene's controller, when it is a MiniGameControl.
    static void SceneLevelDecided();
    /// The play HUD's object, or null when the scene has none.
    GameObject* playHud() const;
    /// The HUD was taken off by a decided level and no revive has brought it back.
    bool playHudWithdrawn() const { return _hudWithdrawn; }

protected:
    /// The base start, then the game flow's win and loss reports decide the level.
    void Start() override;
    /// Most games have nothing to undo when the level is reloaded.
    void OnReloadGame() override {}
    /// The win and the loss start the game's end sequence.
    void OnGameWin() override { StartCoroutine(IE_GameWin()); }
    void OnGameOver() override { StartCoroutine(IE_GameOver()); }
    /// The end sequences, up to the result screen; a game without its own shows nothing more.
    virtual Routine IE_GameWin() { co_return; }
    virtual Routine IE_GameOver() { co_return; }

private:
    bool _lossReported = false;
    bool _hudWithdrawn = false;
    ConnectionList _flowListeners;
    int _revivesGranted = 0;
};
