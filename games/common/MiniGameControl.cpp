// The loss latch of every mini-game controller.
#include "games/common/MiniGameControl.h"

#include "core/GameMaster.h"

// Passes a loss to the game flow once and drops repeats until Revive clears the latch.
bool MiniGameControl::ReportLoss() {
    if (_lossReported) return false;
    // Set before GameOver runs, so a report made from inside that call is dropped too.
    _lossReported = true;
    if (GameMaster* gm = GameMaster::I()) gm->GameOver();
    return true;
}

bool MiniGameControl::ReportSceneLoss() {
    GameMaster* gm = GameMaster::I();
    if (!gm) return false;
    if (auto* control = dynamic_cast<MiniGameControl*>(gm->gamePlayControl())) return control->ReportLoss();
    gm->GameOver();
    return true;
}

void MiniGameControl::Revive() {
    _lossReported = false;
    ++_revivesGranted;
    GamePlayControl::Revive();
}
