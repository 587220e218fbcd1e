// The loss latch of every mini-game controller.
#include "games/common/MiniGameControl.h"

#include "core/GameMaster.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "games/common/PlayerMarker.h"
#include "ui/PanelBase.h"

void MiniGameControl::Start() {
    GamePlayControl::Start();
    if (GameMaster* gm = GameMaster::I()) {
        _flowListeners += gm->OnGameWin.Connect([this] { LevelDecided(); });
        _flowListeners += gm->OnGameOver.Connect([this] { LevelDecided(); });
    }
}

GameObject* MiniGameControl::playHud() const {
    if (GameObject* hud = _playHud.get()) return hud;
    return PanelInGame ? PanelInGame->gameObject() : nullptr;
}

void MiniGameControl::LevelDecided() {
    // A scene's early call and the later win or loss report both land here; the flag lets just the
    // first act.
    if (_hudWithdrawn) return;
    GameObject* hud = playHud();
    // A HUD that is already inactive leaves the flag unset, so a later revive does not switch on
    // one that was not taken off here.
    if (!hud || !hud->activeSelf()) return;
    _hudWithdrawn = true;
    hud->SetActive(false);
    if (PlayerMarker* marker = PlayerMarker::I()) marker->SetShown(false);
}

void MiniGameControl::SceneLevelDecided() {
    GameMaster* gm = GameMaster::I();
    if (!gm) return;
    if (auto* control = dynamic_cast<MiniGameControl*>(gm->gamePlayControl())) control->LevelDecided();
}

bool MiniGameControl::ReportLoss() {
    if (_lossReported) return false;
    // Latched before GameOver() runs, so a second report made from within that call is dropped
    // too.
    _lossReported = true;
    if (GameMaster* gm = GameMaster::I()) gm->GameOver();
    return true;
}

bool MiniGameControl::ReportSceneLoss() {
    GameMaster* gm = GameMaster::I();
    if (!gm) return false;
    if (auto* control = dynamic_cast<MiniGameControl*>(gm->gamePlayControl())) return control->ReportLoss();
    // No latch on this path: each call reaches GameOver() and returns true.
    gm->GameOver();
    return true;
}

void MiniGameControl::Revive() {
    _lossReported = false;
    if (_hudWithdrawn) {
        _hudWithdrawn = false;
        if (GameObject* hud = playHud()) hud->SetActive(true);
        if (PlayerMarker* marker = PlayerMarker::I()) marker->SetShown(true);
    }
    ++_revivesGranted;
    // The base revive comes last, so what it notifies finds the latch open, the HUD back and the
    // count raised.
    GamePlayControl::Revive();
}

int MiniGameControl::StoredLevelIndex(const char* key, int count) {
    const int stored = PlayerPrefs::GetInt(key, 0);
    if (stored < 0) Debug::LogWarning("Stored {} is {}; the first level entry is played", key, stored);
    // Wins wrap round the entries: 7 wins over 5 entries play entry 2. Testing count first keeps
    // an empty list from a modulo by zero.
    return count > 0 && stored > 0 ? stored % count : 0;
}

void MiniGameControl::CountWin(const char* key) {
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) + 1);
}
