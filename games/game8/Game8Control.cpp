// The shape-row game in the game flow: the level entry, the step clock while playing, and the end sequences.
#include "games/game8/Game8Control.h"

#include "engine/core/Time.h"
#include "games/common/Feedback.h"
#include "games/game8/Board.h"
#include "games/game8/CameraControl.h"
#include "games/game8/PanelInGame.h"
#include "games/game8/PlayerControl.h"
#include "ui/PanelBase.h"

namespace Game8 {

namespace {

/// Seconds from the loss (the win) to the result screen.
constexpr float kLoseResultDelay = 1.5f;
constexpr float kWinResultDelay = 3;
/// Seconds of the camera's move to the win shot.
constexpr float kWinCameraSeconds = 0.5f;

}  // namespace

void Game8Control::OnInit() {
    MyPanelInGame = dynamic_cast<Game8::PanelInGame*>(PanelInGame);
    const int count = static_cast<int>(_allGameLevels.size());
    _levelIndex = StoredLevelIndex(kStageKey, count);
    if (count > 0) _gameLevel = _allGameLevels[static_cast<size_t>(_levelIndex)];
    if (_boardControl) _boardControl->Init();
    Feedback::Music(CategorySound::Mx_Game4);
}

void Game8Control::OnActive() {
    // The start panel still takes taps while it fades out: a second start would show the first row again.
    if (_activated) return;
    _activated = true;
    if (_boardControl) _boardControl->Active();
    if (PanelStart) PanelStart->DeActiveMe();
    if (PanelInGame) PanelInGame->ActiveMe();
    if (_cameraControl) _cameraControl->MoveToPosStartFollow(_cameraStartSeconds, true);
    _gameLevel.time += TimeBooster;
    ShowTime(_gameLevel.time);
}

void Game8Control::ShowTime(float seconds) {
    if (MyPanelInGame) MyPanelInGame->ShowTime(seconds);
}

void Game8Control::SetCountDown(bool b) {
    _isStartCountDown = b;
    _timePlay = 0;
}

void Game8Control::AddMoreTime(float value) {
    _gameLevel.time += value;
}

void Game8Control::Update() {
    if (!_isStartCountDown || !Flow::Playing()) return;
    _timePlay += Time::deltaTime;
    const float left = remaining();
    if (left > 0) {
        ShowTime(left);
        return;
    }
    ShowTime(0);
    _isStartCountDown = false;
    ReportLoss();
    if (_boardControl) {
        _boardControl->RefuseJumps();
        _boardControl->BreakCurrentLine();
    }
    if (_playerControl) _playerControl->Fall();
}

void Game8Control::Revive() {
    MiniGameControl::Revive();
    if (_playerControl) _playerControl->OnRevive();
    if (_boardControl) _boardControl->OnRevive();
    if (!Flow::Playing()) return;  // the revive put the player at the end: won
    SetCountDown(true);
    ShowTime(remaining());
}

void Game8Control::OnGameWin() {
    CountWin(kStageKey);
    MiniGameControl::OnGameWin();
}

Routine Game8Control::IE_GameWin() {
    Feedback::Haptic(HapticTypes::Success);
    if (_cameraControl) {
        Feedback::ShowWinEffect(_cameraControl);
        _cameraControl->MoveToPosCamWin(kWinCameraSeconds);
    }
    Feedback::Named("win");
    co_await Wait(kWinResultDelay);
    Feedback::Sfx(CategorySound::Fx_Win);
    Flow::LoadResult();
}

Routine Game8Control::IE_GameOver() {
    Feedback::Haptic(HapticTypes::Failure);
    if (_cameraControl) _cameraControl->StopFollow();
    co_await Wait(kLoseResultDelay);
    Feedback::Sfx(CategorySound::Fx_Lose);
    Flow::LoadResult();
}

}  // namespace Game8
