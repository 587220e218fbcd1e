// The climbing game in the game flow: the level entry and its map, the clock, the end sequences.
#include "games/game11/Game11Control.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "games/common/Feedback.h"
#include "games/game11/CameraControl.h"
#include "games/game11/Level.h"
#include "games/game11/PanelInGame.h"
#include "games/game11/PlayerControl.h"
#include "games/game11/TextCounter.h"
#include "ui/PanelBase.h"

namespace Game11 {

namespace {
/// Seconds of game time a map may take to come up before the level goes on without it.
constexpr float kMapWaitSeconds = 10;
}  // namespace

// With 3 entries a counter of 7 gives 1. C++'s % keeps the sign, so -1 % 3 is -1, and adding the
// count before the second % turns it into 2.
int Game11Control::LevelIndex(int counter, int count) {
    if (count <= 0) return 0;
    return ((counter % count) + count) % count;  // a negative stored count still picks an entry
}

Level* Game11Control::level() const {
    return _level.get();
}

void Game11Control::Awake() {
    SceneSingleton::Awake();
    if (_allGameLevels.empty()) {
        Debug::LogWarning("Climb has no level entries; the level plays without a map");
        _clock.Reset(GameLevel{}.Time);
        return;
    }
    const int index = LevelIndex(PlayerPrefs::GetInt(kLevelKey, 0), static_cast<int>(_allGameLevels.size()));
    _gameLevel = _allGameLevels[static_cast<size_t>(index)];
    _clock.Reset(_gameLevel.Time);
    // Held until OnActive resumes it, so time spent on the start panel costs the player nothing:
    // Update returns early while the clock is stopped.
    _clock.Stop();
    // The metres are a separate list that may be shorter than the level entries; an entry without
    // metres leaves the labels as they are.
    if (_textCounter && static_cast<size_t>(index) < _levelMetres.size()) {
        _textCounter->_startDis = _levelMetres[static_cast<size_t>(index)];
        _textCounter->Create();
    }
    StartCoroutine(IE_LoadMap());
}

// Polls once per frame until the map is loaded or the wait runs out, so play is never blocked by
// it. Until a Level is found, and for good if the map fails or has none, level() returns null and
// callers must allow for that.
Routine Game11Control::IE_LoadMap() {
    _asyncOperation.Load(_gameLevel.Map);
    float waited = 0;
    while (!_asyncOperation.isLoaded() && waited < kMapWaitSeconds) {
        co_await NextFrame();
        waited += Time::deltaTime;
    }
    Scene* map = _asyncOperation.scene();
    if (!map) {
        Debug::LogWarning("Climb: map '{}' is not up; the level goes on without it", _gameLevel.Map);
        co_return;
    }
    // Roots are searched in order and the first Level found wins.
    for (GameObject* root : map->roots())
        if (Level* l = root->GetComponentInChildren<Level>()) {
            _level = l;
            break;
        }
    if (!_level.get()) Debug::LogWarning("Climb: map '{}' has no Level object", _gameLevel.Map);
}

void Game11Control::OnDisable() {
    _asyncOperation.Release();
}

void Game11Control::OnInit() {
    // Gives null when the flow's panel is of another type, which is why each use of MyPanelInGame
    // tests it first.
    MyPanelInGame = dynamic_cast<Game11::PanelInGame*>(PanelInGame);
    if (MyPanelInGame) MyPanelInGame->ShowTime(remaining());
    Feedback::Music(CategorySound::Mx_Game4);
}

void Game11Control::OnActive() {
    // The start panel's buttons still take taps while it fades out: a second start would restart the clock.
    if (_activated) return;
    _activated = true;
    if (PanelStart) PanelStart->DeActiveMe();
    if (PanelInGame) PanelInGame->ActiveMe();
    if (_cameraControl) _cameraControl->StartFollow();
    if (_playerControl) _playerControl->SetActive(true);
    _clock.Resume();
}

void Game11Control::Update() {
    // The clock waits while a loss waits on the revive offer.
    if (!Flow::Playing() || lossReported() || _clock.stopped()) return;
    const bool ranOut = _clock.Tick(Time::deltaTime);
    // Shown before the loss is reported, so the panel already has the final value when the end
    // begins.
    if (MyPanelInGame) MyPanelInGame->ShowTime(remaining());
    if (ranOut) ReportLoss();
}

void Game11Control::Revive() {
    // The clock is revived before the panel is refreshed, so the time shown includes any seconds
    // just added.
    _clock.Revive(_reviveExtraSeconds);
    if (MyPanelInGame) MyPanelInGame->ShowTime(remaining());
    if (_playerControl) _playerControl->ReviveAtHang();
    MiniGameControl::Revive();
}

void Game11Control::OnGameWin() {
    // Stored before the base win handling starts, so the next Awake picks the following entry;
    // after the last entry LevelIndex wraps back to the first.
    PlayerPrefs::SetInt(kLevelKey, PlayerPrefs::GetInt(kLevelKey, 0) + 1);
    MiniGameControl::OnGameWin();
}

Routine Game11Control::IE_GameWin() {
    Feedback::Haptic(HapticTypes::Success);
    Feedback::ShowWinEffect(_cameraControl);
    // The shot has to fit within the result delay: by default it takes 0.5 s of the 1.5 s before
    // the result screen loads.
    if (_cameraControl) _cameraControl->MoveToWinShot(_winDistance, _winLookHeight, _winMoveSeconds);
    co_await Wait(_resultDelay);
    Feedback::Sfx(CategorySound::Fx_Win);
    Flow::LoadResult();
}

Routine Game11Control::IE_GameOver() {
    Feedback::Haptic(HapticTypes::Failure);
    // Stopped before the fall starts, so LateUpdate no longer moves the rig and the climber drops
    // out of a still view.
    if (_cameraControl) _cameraControl->StopFollow();
    if (_playerControl) _playerControl->Fall();
    co_await Wait(_resultDelay);
    Feedback::Sfx(CategorySound::Fx_Lose);
    Flow::LoadResult();
}

}  // namespace Game11
