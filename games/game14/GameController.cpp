// Starting the round, and the short end sequences before the result screen.
#include "games/game14/GameController.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/storage/PlayerPrefs.h"
#include "games/common/Feedback.h"
#include "games/game14/CameraController.h"
#include "games/game14/CharacterController.h"
#include "ui/PanelBase.h"

namespace Game14 {

void GameController::OnInit() {
    Feedback::Music(CategorySound::Mx_Game4);
}

void GameController::Start() {
    MiniGameControl::Start();
    // A catch turns a collider into a trigger mid-round. Every character caught at once now leaves the
    // physics memory of all the cages behind, so the round's catches take it and allocate nothing.
    for (CharacterController* c : _characters)
        if (c && c->_col) c->_col->SetTrigger(true);
    Physics::SyncTransforms();
    for (CharacterController* c : _characters)
        if (c && c->_col) c->_col->SetTrigger(false);
    Physics::SyncTransforms();
}

void GameController::OnActive() {
    // The start button still takes taps while its panel fades: a second start would count twice.
    if (_activated) return;
    _activated = true;
    if (PanelStart) PanelStart->DeActiveMe();
    if (PanelInGame) PanelInGame->ActiveMe();
}

void GameController::PlayGame() {
    IsPlay = true;
    for (CharacterController* c : _characters) {
        if (!c) continue;
        if (c->IsBot)
            c->BotAction();
        else
            c->IsAction = true;
    }
}

void GameController::OnDestroy() {
    // Hiding runs at half speed: whatever way the scene is left, the next one runs at full speed.
    Time::timeScale = 1;
    SceneSingleton::OnDestroy();
}

Routine GameController::IE_GameWin() {
    Feedback::Sfx(CategorySound::Fx_Win);
    PlayerPrefs::SetInt("WIN_GAME_14", 1);
    IsEndGame = true;
    IsPlay = false;
    Time::timeScale = 1;
    co_await Wait(_winResultDelay);
    Flow::LoadResult();
}

Routine GameController::IE_GameOver() {
    Feedback::Sfx(CategorySound::Fx_Lose);
    IsEndGame = true;
    IsPlay = false;
    Time::timeScale = 1;
    if (_camera) _camera->MoveToLose();
    co_await Wait(_loseResultDelay);
    Flow::LoadResult();
}

}  // namespace Game14
