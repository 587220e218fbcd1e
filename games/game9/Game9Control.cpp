// The strike game in the game flow: the level entry and its opponents, the clock while playing, and the end
// sequences.
#include "games/game9/Game9Control.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"
#include "games/common/Feedback.h"
#include "games/game9/CameraControl.h"
#include "games/game9/CharacterControl.h"
#include "games/game9/EnemyBot.h"
#include "games/game9/PanelInGame.h"
#include "ui/PanelBase.h"

namespace Game9 {

namespace {

// Runs a level from set-up to result. OnInit picks the stored level, loads a stopped clock and
// places the opponents; OnActive then releases character, camera and opponents and resumes the
// clock. Two events end play: Update reports a loss when the time runs out, and EnemyDie wins when
// the count meets the goal, each stopping the clock first. The end routines stage the scene, wait,
// and load the result, while Revive puts the character and the clock back into play.
constexpr float kLoseResultDelay = 1.5f;
// Outlasts the camera move (0.5 s) and the character's turn (0.25 s), so both are finished before
// the result loads.
constexpr float kWinResultDelay = 3;
/// The win shot: this far from the character, looking at a point this high above its feet.
constexpr float kWinCameraDistance = 10;
constexpr float kWinLookHeight = 1.5f;
constexpr float kWinCameraSeconds = 0.5f;

}  // namespace

void Game9Control::OnInit() {
    MyPanelInGame = dynamic_cast<Game9::PanelInGame*>(PanelInGame);
    const int count = static_cast<int>(_allGameLevels.size());
    _levelIndex = StoredLevelIndex(kStageKey, count);
    // With an empty level list the LevelDef defaults remain: 8 opponents, a goal of 6 and 30
    // seconds.
    if (count > 0) _gameLevel = _allGameLevels[static_cast<size_t>(_levelIndex)];
    _clock.Reset(_gameLevel.time);
    _clock.Stop();  // until play starts
    if (_enemyHandle) _enemyHandle->CreateEnemy(_gameLevel.numberEnemy, _rangeX, _rangeZ);
    if (MyPanelInGame) MyPanelInGame->ShowTime(remaining());
    Feedback::Music(CategorySound::Mx_Game4);
}

void Game9Control::OnActive() {
    // The start panel still takes taps while it fades out: a second start would restart the clock.
    if (_activated) return;
    _activated = true;
    if (PanelStart) PanelStart->DeActiveMe();
    if (PanelInGame) PanelInGame->ActiveMe();
    if (_characterControl) _characterControl->SetActive(true);
    if (_cameraControl) _cameraControl->StartFollow();
    ShowProgress();
    if (_enemyHandle) _enemyHandle->StartEnemies();
    _clock.Resume();
    if (MyPanelInGame) MyPanelInGame->ShowTime(remaining());
}

void Game9Control::ShowProgress() {
    if (MyPanelInGame) MyPanelInGame->ShowProgress(_currentEnemyDie, _gameLevel.goal);
}

void Game9Control::AddMoreTime(float seconds) {
    _clock.Add(seconds);
    if (MyPanelInGame) MyPanelInGame->ShowTime(remaining());
}

void Game9Control::Update() {
    if (!Flow::Playing() || _clock.stopped()) return;
    const bool ranOut = _clock.Tick(Time::deltaTime);
    if (MyPanelInGame) MyPanelInGame->ShowTime(remaining());
    if (!ranOut) return;
    // Stopping first makes the next Update return early, so one timeout reports one loss.
    _clock.Stop();
    ReportLoss();
    if (_characterControl) _characterControl->Die();
}

void Game9Control::EnemyDie() {
    _currentEnemyDie += 1;
    ShowProgress();
    // Tested by equality, so the win fires on exactly one strike: with a goal of 6 the sixth wins,
    // and a seventh would only update the progress.
    if (_currentEnemyDie != _gameLevel.goal) return;
    _clock.Stop();
    Flow::Win();
}

void Game9Control::Revive() {
    MiniGameControl::Revive();
    if (_characterControl) _characterControl->OnRevive();
    // The count of opponents taken out is kept, so a player revived at 4 of 6 needs two more.
    _clock.Revive(_reviveExtraSeconds);
    if (MyPanelInGame) MyPanelInGame->ShowTime(remaining());
}

void Game9Control::OnGameWin() {
    CountWin(kStageKey);
    if (_enemyHandle)
        for (EnemyBot* e : _enemyHandle->_enemies)
            e->StopAction();
    MiniGameControl::OnGameWin();
}

Routine Game9Control::IE_GameWin() {
    Feedback::Haptic(HapticTypes::Success);
    if (_cameraControl && _characterControl) {
        Feedback::ShowWinEffect(_cameraControl);
        // The follow must end before the moves below, or LateUpdate would keep pulling the camera
        // back to its offset.
        _cameraControl->StopFollow();
        Transform* cam = _cameraControl->transform();
        const Vector3 at = _characterControl->transform()->position();
        Vector3 away = cam->position() - at;
        // Keeps the camera's side and changes only its distance: from an offset of (0, 14, -10),
        // about 17.2 units away, it closes in to about (0, 8.1, -5.8). A camera right on the
        // character goes straight up.
        away = glm::length(away) > 1e-4f ? glm::normalize(away) : Vec3::up;
        Tw::Move(cam, at + away * kWinCameraDistance, kWinCameraSeconds);
        Tw::LookAt(cam, at + Vec3::up * kWinLookHeight, kWinCameraSeconds);
    }
    if (_characterControl) _characterControl->ShowWin();
    Feedback::Named("win");
    co_await Wait(kWinResultDelay);
    Feedback::Sfx(CategorySound::Fx_Win);
    Flow::LoadResult();
}

Routine Game9Control::IE_GameOver() {
    Feedback::Haptic(HapticTypes::Failure);
    if (_characterControl) _characterControl->Die();
    co_await Wait(kLoseResultDelay);
    Feedback::Sfx(CategorySound::Fx_Lose);
    Flow::LoadResult();
}

}  // namespace Game9
