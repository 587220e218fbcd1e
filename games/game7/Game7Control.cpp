// The smash game in the game flow: the stage, the clock while playing, the hits, and the end sequences.
#include "games/game7/Game7Control.h"

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tw.h"
#include "games/common/Feedback.h"
#include "games/game7/Hole.h"
#include "games/game7/PanelInGame.h"
#include "games/game7/PlayerControl.h"
#include "ui/PanelBase.h"

#include <algorithm>

namespace Game7 {

void Game7Control::OnInit() {
    MyPanelInGame = dynamic_cast<Game7::PanelInGame*>(PanelInGame);
    if (_allGameLevels.empty()) _allGameLevels.emplace_back();
    const int stored = PlayerPrefs::GetInt(kStageKey, 0);
    if (stored < 0)
        Debug::LogWarning("Smash: stored {} is {}; counting from the first stage", kStageKey, stored);
    _stageIndex = std::max(stored, 0) % static_cast<int>(_allGameLevels.size());
    _gameLevel = _allGameLevels[static_cast<size_t>(_stageIndex)];
    // A stage with fewer intervals than holes leaves the rest at their own.
    for (size_t k = 0; k < _allHoles.size() && k < _gameLevel.intervals.size(); ++k)
        if (_allHoles[k]) _allHoles[k]->Init(_gameLevel.intervals[k]);
    _clock.Reset(_gameLevel.time);
    _clock.Stop();  // it runs from the start of play
    _currentHitSuccess = 0;
    if (MyPanelInGame) {
        MyPanelInGame->PrepareProgress(_gameLevel.goal);
        MyPanelInGame->ShowTime(remaining());
    }
    Feedback::Music(CategorySound::Mx_Game4);
}

void Game7Control::OnActive() {
    // The start panel's buttons take taps while it fades out: a second start would restart the holes.
    if (_activated) return;
    _activated = true;
    if (PanelStart) PanelStart->DeActiveMe();
    if (PanelInGame) PanelInGame->ActiveMe();
    // The board comes close first: a tap while the camera moves would land beside the hole it aimed at.
    _startIn = _camera ? _cameraPoses.homeBlendSeconds : 0;
    if (_startIn > 0)
        Tw::MoveLookingAt(_camera->transform(), _cameraPoses.position, _cameraPoses.lookAt, _startIn);
    else
        BeginPlay();
}

void Game7Control::BeginPlay() {
    _startIn = 0;
    if (_camera) {
        _camera->transform()->SetPosition(_cameraPoses.position);
        _camera->transform()->LookAt(_cameraPoses.lookAt);
    }
    if (_playerControl) _playerControl->Active();
    _clock.Resume();
    const float m = MinInterval();
    for (Hole* h : _allHoles)
        if (h) h->Active(m);
}

float Game7Control::MinInterval() const {
    if (_gameLevel.intervals.empty()) return 0;
    return *std::min_element(_gameLevel.intervals.begin(), _gameLevel.intervals.end());
}

void Game7Control::Update() {
    if (_startIn > 0) {
        _startIn -= Time::deltaTime;
        if (_startIn <= 0) BeginPlay();
    }
    if (!Flow::Playing() || _clock.stopped()) return;
    const bool ranOut = _clock.Tick(Time::deltaTime);
    if (MyPanelInGame) MyPanelInGame->ShowTime(remaining());
    if (!ranOut) return;
    // The board freezes while the revive offer is open: no hit, and so no win, can follow the loss.
    _clock.Stop();
    EndGame();
    ReportLoss();
}

void Game7Control::HitOne() {
    ++_currentHitSuccess;
    if (MyPanelInGame) MyPanelInGame->UpdateUIProgress(_currentHitSuccess, _gameLevel.goal);
    if (_currentHitSuccess == _gameLevel.goal) {
        _clock.Stop();
        Flow::Win();
    }
}

void Game7Control::EndGame() {
    if (_playerControl) _playerControl->DeActive();
    for (Hole* h : _allHoles)
        if (h) h->DeActive();
}

void Game7Control::Revive() {
    _clock.Revive(_reviveExtraSeconds);
    if (MyPanelInGame) MyPanelInGame->ShowTime(remaining());
    if (_playerControl) _playerControl->Active();
    const float m = MinInterval();
    for (Hole* h : _allHoles)
        if (h) h->Restart(m);
    MiniGameControl::Revive();
}

void Game7Control::OnGameWin() {
    PlayerPrefs::SetInt(kStageKey, PlayerPrefs::GetInt(kStageKey, 0) + 1);
    MiniGameControl::OnGameWin();
}

Routine Game7Control::IE_GameWin() {
    Feedback::Haptic(HapticTypes::Success);
    EndGame();
    Feedback::Named("win");
    Feedback::ShowWinEffect(_camera);
    co_await Wait(_resultDelay);
    Feedback::Sfx(CategorySound::Fx_Win);
    Flow::LoadResult();
}

Routine Game7Control::IE_GameOver() {
    Feedback::Haptic(HapticTypes::Failure);
    EndGame();
    co_await Wait(_resultDelay);
    Feedback::Sfx(CategorySound::Fx_Lose);
    Flow::LoadResult();
}

}  // namespace Game7
