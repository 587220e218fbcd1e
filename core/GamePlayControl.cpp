// The controller's shared steps of a win, a loss and its first run.
#include "core/GamePlayControl.h"

#include "core/DataManager.h"
#include "core/GameMaster.h"
#include "core/Static.h"
#include "core/result/UIButtonRevive.h"
#include "gameplay/SoundManager.h"
#include "liveops/AnalyticsManager.h"

namespace {
void RecordResult(bool isPass) {
    DataManager* dm = DataManager::I();
    GameMaster* gm = GameMaster::I();
    if (!dm || !gm) return;
    dm->GameData.UpdateRoundResult(gm->LEVEL(), isPass);
    dm->SaveData();  // the record is stored after every change
}
}  // namespace

void GamePlayControl::Start() {
    IsStartWithBooster = false;
    if (GameMaster* gm = GameMaster::I()) {
        Static::CurrentRound = gm->LEVEL();
        Static::CurrentLevel = gm->ROUND();
    }
    // Never detached: the offer and this controller end with the scene.
    if (UIButtonRevive* revive = UIButtonRevive::I()) {
        revive->OnRevive.Connect([self = Ref<GamePlayControl>(this)] {
            if (self) self->Revive();
        });
    }
}

void GamePlayControl::GameWin() {
    if (SoundManager* sound = SoundManager::I()) sound->StopMusic();
    OnGameWin();
    GameMaster* gm = GameMaster::I();
    AnalyticsManager::LogEvent("Game_Completed", "GameName", GetGameName());
    AnalyticsManager::LogEvent("Level_Completed", "Level", std::to_string(gm ? gm->GetLevelTracking() : 0));
    RecordResult(true);
    InvokeAll(_onGameEnd);
}

void GamePlayControl::GameOver() {
    reviveCount -= 1;
    if (UIButtonRevive* revive = UIButtonRevive::I(); revive && reviveCount >= 0) {
        revive->Show();  // the state stays Playing: the offer revives or reports the loss again
        return;
    }
    GameMaster* gm = GameMaster::I();
    // The state ends first, so a late GameWin or GameOver from an actor during OnGameOver is ignored.
    if (gm) gm->TypeStateGame = ::TypeStateGame::GameOver;
    OnGameOver();
    AnalyticsManager::LogEvent("Game_Failed", "GameName", GetGameName());
    AnalyticsManager::LogEvent("Level_Failed", "Level", std::to_string(gm ? gm->GetLevelTracking() : 0));
    Debug::Log("Game Over");
    Static::TypeGameResult = ::TypeGameResult::Lose;
    RecordResult(false);
    InvokeAll(_onGameEnd);
}
