// The rope game in the game flow: the clock while playing, and the short end sequences before the result.
#include "games/game5/Game5Control.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "games/common/Feedback.h"
#include "games/game5/CameraControl.h"
#include "games/game5/Game5Character.h"
#include "games/game5/PanelInGame.h"
#include "games/game5/PlayerControl.h"
#include "games/game5/UIPowerBar2.h"
#include "ui/PanelBase.h"

namespace Game5 {

void Game5Control::OnInit() {
    _clock.Reset(_totalTime);
    MyPanelInGame = dynamic_cast<Game5::PanelInGame*>(PanelInGame);
    if (MyPanelInGame) MyPanelInGame->ShowTime(remaining());
    Feedback::Music(CategorySound::Mx_Game4);
}

void Game5Control::OnActive() {
    // The start panel's buttons still take taps while it fades out, and a player taps to pull at once: a
    // second start would put the power and the clock back to their start.
    if (_activated) return;
    _activated = true;
    if (MyPanelInGame && MyPanelInGame->_uIPowerBar2) MyPanelInGame->_uIPowerBar2->SetValue();
    if (_playerControl) _playerControl->Active();
    if (_cameraControl) _cameraControl->MoveToPlay(_cameraMoveSeconds);
    if (PanelStart) PanelStart->DeActiveMe();
    if (PanelInGame) PanelInGame->ActiveMe();
    Feedback::Music(CategorySound::Fx_Voice_TugOfWall);
    for (Game5Character* c : _playerTeams)
        if (c) c->StartPull();
    for (Game5Character* c : _enemyTeams)
        if (c) c->StartPull();
}

void Game5Control::Update() {
    if (!Flow::Playing() || _clock.stopped()) return;
    const bool ranOut = _clock.Tick(Time::deltaTime);
    if (MyPanelInGame) MyPanelInGame->ShowTime(remaining());
    if (ranOut) {
        _clock.Stop();
        if (_playerControl) _playerControl->EndGame();
    }
}

void Game5Control::Revive() {
    // A clock that ran out would end the revived game on its next frame.
    _clock.Revive(_reviveExtraSeconds);
    if (MyPanelInGame) MyPanelInGame->ShowTime(remaining());
    Feedback::Music(CategorySound::Fx_Voice_TugOfWall);
    MiniGameControl::Revive();
}

void Game5Control::OnGameWin() {
    Feedback::StopMusic();
    MiniGameControl::OnGameWin();
}

void Game5Control::OnGameOver() {
    Feedback::StopMusic();
    MiniGameControl::OnGameOver();
}

// Swaps the whole rope for the broken one; both end sequences call it after their first wait.
void Game5Control::BreakRope() {
    if (_mainRope) _mainRope->SetActive(false);
    if (_breakRope) _breakRope->SetActive(true);
}

Routine Game5Control::IE_GameWin() {
    Feedback::Haptic(HapticTypes::Success);
    Feedback::ShowWinEffect(_cameraControl);
    for (Game5Character* c : _playerTeams)
        if (c) c->Win();
    if (_cameraControl) _cameraControl->MoveToPosCamWin(_cameraMoveSeconds);
    Feedback::Named("win");
    co_await Wait(_winBreakDelay);
    BreakRope();
    for (size_t i = 0; i < _playerTeams.size() && i < _enemyTeams.size(); ++i)
        if (_enemyTeams[i]) _enemyTeams[i]->Lose();
    if (_playerControl) _playerControl->Win();
    if (MyPanelInGame) MyPanelInGame->ShowWarning(false);
    co_await Wait(_resultDelay);
    Feedback::Sfx(CategorySound::Fx_Win);
    Flow::LoadResult();
}

Routine Game5Control::IE_GameOver() {
    Feedback::Haptic(HapticTypes::Failure);
    for (Game5Character* c : _enemyTeams)
        if (c) c->Win();
    if (_cameraControl) _cameraControl->MoveToPosCamLose(_cameraMoveSeconds);
    co_await Wait(_loseBreakDelay);
    BreakRope();
    for (Game5Character* c : _playerTeams)
        if (c) c->Lose();
    if (_playerControl) _playerControl->Lose();
    if (MyPanelInGame) MyPanelInGame->ShowWarning(false);
    co_await Wait(_resultDelay);
    Feedback::Sfx(CategorySound::Fx_Lose);
    Flow::LoadResult();
}

}  // namespace Game5
