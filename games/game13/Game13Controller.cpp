// Starting the run, and the short end sequences before the result screen.
#include "games/game13/Game13Controller.h"

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "games/common/Feedback.h"
#include "games/game13/Crowd.h"
#include "games/game13/FinalRoad.h"
#include "games/game13/RunCamera.h"

namespace Game13 {

void Game13Controller::OnInit() {
    Feedback::Music(CategorySound::Mx_Game4);
}

void Game13Controller::OnActive() {
    // The start button still takes taps while its panel fades: a second start would count twice.
    if (_activated) return;
    _activated = true;
    if (PanelStart) PanelStart->DeActiveMe();
    if (PanelInGame) PanelInGame->ActiveMe();
    if (PlayerController* p = PlayerController::I()) p->Active();
    if (RunCamera* rig = _camera ? _camera->GetComponent<RunCamera>() : nullptr) rig->atHome = false;
}

Routine Game13Controller::IE_GameWin() {
    Feedback::Sfx(CategorySound::Fx_Win);
    PlayerPrefs::SetInt("WIN_GAME_13", 1);
    IsEndGame = true;
    // The fighters left stop fighting, turn to the camera and cheer.
    if (const MembersManager* m = MembersManager::I())
        for (MemberFighting* f : m->ListFighting())
            f->OnGameWin();
    if (_camera) Feedback::ShowWinEffect(_camera);
    co_await Wait(_winResultDelay);
    Flow::LoadResult();
}

Routine Game13Controller::IE_GameOver() {
    Feedback::Sfx(CategorySound::Fx_Lose);
    IsEndGame = true;
    // The defenders still standing stop and stand.
    if (const FinalRoad* road = FinalRoad::I())
        for (EnemyJanitor* j : road->AllJanitor())
            j->OnGameOver();
    co_await Wait(_loseResultDelay);
    Flow::LoadResult();
}

}  // namespace Game13
