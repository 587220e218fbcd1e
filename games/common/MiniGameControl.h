// The controller base every mini-game derives from: the game-flow contract plus the loss latch.
#pragma once

#include "core/GamePlayControl.h"
#include "engine/core/Routine.h"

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

    /// Clears the latch, then the base revive (its listeners restore the actors).
    void Revive() override;

protected:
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
    int _revivesGranted = 0;
};
