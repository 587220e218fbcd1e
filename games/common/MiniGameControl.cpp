// The loss latch of every mini-game controller.
#include "games/common/MiniGameControl.h"

#include "core/GameMaster.h"
#include "engine/base/Log.h"
#include "engine/storage/PlayerPrefs.h"

bool MiniGameControl::ReportLoss() {
    if (_lossReported) return false;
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

int MiniGameControl::StoredLevelIndex(const char* key, int count) {
    const int stored = PlayerPrefs::GetInt(key, 0);
    if (stored < 0) Debug::LogWarning("Stored {} is {}; the first level entry is played", key, stored);
    return count > 0 && stored > 0 ? stored % count : 0;
}

void MiniGameControl::CountWin(const char* key) {
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) + 1);
}
