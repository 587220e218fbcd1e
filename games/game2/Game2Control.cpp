// The glass bridge in the game flow: the layout of this visit, the preview row by row, the clock, the
// revive replay, and the win and lose shots.
#include "games/game2/Game2Control.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "gameplay/behaviours/CameraControl.h"
#include "games/common/Feedback.h"
#include "games/common/LevelClock.h"
#include "games/game2/AIPlayerController.h"
#include "games/game2/Bridge.h"
#include "games/game2/EffectBreak.h"
#include "games/game2/PanelInGame.h"
#include "games/game2/PlayerControl.h"
#include "ui/PanelBase.h"

#include <algorithm>

namespace Game2 {

namespace {

// Holds a running count of wins: OnGameWin raises it and OnInit turns it into a layout.
constexpr const char* kStageKey = "LEVEL_GAME_2";
constexpr float kWinShotSeconds = 0.25f;
constexpr float kWinHoldSeconds = 5;
constexpr float kLoseTurnSeconds = 0.5f;
constexpr float kLoseHoldSeconds = 2.5f;

}  // namespace

int Game2Control::LevelIndex(int stored, int count) {
    if (count <= 0) return 0;
    // The remainder takes the sign of the stored number, hence the correction: with 3 layouts, 7
    // gives 1, and -1 gives -1, which becomes 2.
    const int r = stored % count;
    return r < 0 ? r + count : r;
}

Vector3 Game2Control::EndMapPos() const {
    return _endMap ? _endMap->position() : Vec3::zero;
}

float Game2Control::secondsShown() const {
    return std::max(0.0f, _clock.remaining());
}

void Game2Control::ShowTime() {
    if (!_myPanelInGame) return;
    char text[16];
    const int n = FormatClock(static_cast<float>(currentTime()), ClockFormat::Seconds, text);
    _myPanelInGame->SetTextCountDown(std::string_view(text, static_cast<size_t>(n)));
}

void Game2Control::Update() {
    if (!_clock.stopped()) CountDown();
    if (_myPanelInGame && _playerControl) _myPanelInGame->ShowMagicSteps(_playerControl->amountMagicStep);
}

void Game2Control::OnInit() {
    _myPanelInGame = dynamic_cast<Game2::PanelInGame*>(PanelInGame);
    if (_allLevels.empty()) {
        Debug::LogError("Glass bridge: the scene has no layout; nothing to cross");
        return;
    }
    const int stored = PlayerPrefs::GetInt(kStageKey, 0);
    if (stored < 0)
        Debug::LogWarning("Glass bridge: stored {} is {}; counting from the first layout", kStageKey, stored);
    _levelIndex = LevelIndex(std::max(stored, 0), static_cast<int>(_allLevels.size()));
    for (size_t i = 0; i < _allLevels.size(); ++i)
        if (_allLevels[i] && static_cast<int>(i) != _levelIndex)
            _allLevels[i]->gameObject()->SetActive(false);
    _gameLevel = _allLevels[static_cast<size_t>(_levelIndex)];
    if (!_gameLevel) return;
    _gameLevel->gameObject()->SetActive(true);
    int panes = 0;
    for (Step* row : _gameLevel->_allSteps)
        panes += row->NumberLane();
    FillEffectPool(panes + _spareEffBreaks);
    _clock.Reset(static_cast<float>(_gameLevel->_totalTime));
    _clock.Stop();
    ShowTime();
    Feedback::Music(CategorySound::MX_Game2);
    if (_endMap && _gameLevel->_posEndArea) _endMap->SetPosition(_gameLevel->_posEndArea->position());
    if (_myPanelInGame) _myPanelInGame->SetHint("WATCH THE SAFE PANES LIGHT UP");
}

void Game2Control::OnActive() {
    if (_started) return;  // a second start must not run a second preview over the first
    _started = true;
    _currentStep = 0;
    if (PanelStart) PanelStart->DeActiveMe();
    if (PanelInGame) PanelInGame->ActiveMe();
    if (_playerControl) _playerControl->Active();
    StartCoroutine(IE_Start());
    if (CameraControl* cam = CameraControl::I()) cam->ActiveFollow(true);
}

Routine Game2Control::IE_Start() {
    if (!_gameLevel) co_return;
    const Wait perRow(_previewSecondsPerRow);
    for (int r = 0; r < _gameLevel->rowCount(); ++r) {
        Step* row = _gameLevel->StepAt(r);
        // This is the only draw of the safe panes; hiding them changes the look alone, and the
        // revive replay shows the same ones.
        row->ShowTrueMove();
        co_await perRow;
        row->HideTrueMove();
    }
    // Passing false lights the current row, 0, without moving on. No row accepts a jump until the
    // whole preview is over.
    ActiveStep(false);
    if (_myPanelInGame) {
        _myPanelInGame->ShowTut(_gameLevel->NumberLane());
        _myPanelInGame->SetHint("TAP THE SAFE PANE OF THE LIT ROW");
    }
    // Opens the gate in StartCountDown, which otherwise returns at once, so it must be set before
    // that call.
    _isShowTut = true;
    GameStart.Invoke();
    StartCountDown();
}

void Game2Control::StartCountDown() {
    if (!_isShowTut) return;
    _isShowTut = false;
    if (_myPanelInGame) _myPanelInGame->HideTut();
    _clock.Resume();
    ShowTime();
}

void Game2Control::StopCountDown() {
    // A fall stops the clock where it stood.
    _clock.Stop();
    ShowTime();
}

void Game2Control::CountDown() {
    // A win leaves Playing, which ends the countdown where it stands.
    const bool ranOut = _clock.CountDown(Time::deltaTime, Flow::Playing());
    ShowTime();
    if (ranOut) TimeOut();
}

void Game2Control::TimeOut() {
    // Tells Revive that the clock broke the bridge and its panes must be put back.
    _timedOut = true;
    // The panes go first, so whoever falls or lands after this finds no glass.
    BreakAll();
    if (AIPlayerController* contestants = AIPlayerController::I()) contestants->OnBridgeCollapsed();
    // The fall reports the loss when the player is on the bridge; the clock's own report is then dropped by
    // the latch, so the loss counts once either way.
    if (_playerControl) {
        _playerControl->FallDown();
        _playerControl->Freeze();
    }
    ReportLoss();
}

void Game2Control::BreakAll() {
    Feedback::Sfx(CategorySound::Fx_GlassBreak, 0);
    Feedback::Sfx(CategorySound::Fx_GlassBreak, 1);
    if (!_gameLevel) return;
    for (Step* row : _gameLevel->_allSteps)
        row->BreakAll();
}

void Game2Control::ActiveStep(bool isNext) {
    if (!_gameLevel) return;
    if (isNext) ++_currentStep;
    if (_currentStep >= _gameLevel->rowCount()) {
        LevelDecided();  // the last jump is the start of the celebration
        if (_playerControl && _pointWin)
            _playerControl->JumpToWin(_pointWin->position(), [] { Flow::Win(); });
        return;
    }
    if (Step* row = _gameLevel->StepAt(_currentStep)) row->EnableJump();
}

void Game2Control::DeActiveStep() {
    if (!_gameLevel) return;
    // StepAt gives null outside the layout, so this does nothing once the step has passed the last
    // row.
    if (Step* row = _gameLevel->StepAt(_currentStep)) row->DisableJump();
}

void Game2Control::FillEffectPool(int count) {
    if (!_effBreakStepObject) return;
    _effBreakPool.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        GameObject* copy = GameObject::Instantiate(_effBreakStepObject);
        if (!copy) return;
        // Copies without the component are of no use to the pool and are destroyed instead of
        // being left in the scene.
        if (EffectBreak* effect = copy->GetComponent<EffectBreak>())
            _effBreakPool.emplace_back(effect);
        else
            Object::Destroy(copy);
    }
}

void Game2Control::ShowEffectBreak(const Vector3& pos, const std::shared_ptr<Material>& material) {
    // The first effect not showing; when every one is in the air, the one shown longest ago.
    const size_t n = _effBreakPool.size();
    EffectBreak* chosen = nullptr;
    // The search goes once round the pool from _nextEffBreak. With 4 effects, a start of 3 and
    // effect 3 busy, it tries 0 next; if that is free, the following search starts at 1.
    for (size_t k = 0; k < n && !chosen; ++k) {
        EffectBreak* e = _effBreakPool[(_nextEffBreak + k) % n].get();
        if (e && !e->isShowing()) {
            chosen = e;
            _nextEffBreak = (_nextEffBreak + k + 1) % n;
        }
    }
    if (!chosen && n > 0) {
        chosen = _effBreakPool[_nextEffBreak].get();
        _nextEffBreak = (_nextEffBreak + 1) % n;
    }
    if (chosen) chosen->Show(pos, material);
}

void Game2Control::Revive() {
    MiniGameControl::Revive();
    StopCountDown();
    // A revive after the clock ran out would find no pane to stand on: the clock's breakage is undone, and
    // the safe panes stay the ones drawn at the start.
    if (_timedOut && _gameLevel) _gameLevel->RestoreAfterTimeOut();
    _timedOut = false;
    _clock.Reset(static_cast<float>((_gameLevel ? _gameLevel->_totalTime : 0) + _reviveBonusSeconds));
    _clock.Stop();  // until the replay is over
    ShowTime();
    StartCoroutine(IE_Replay());
}

Routine Game2Control::IE_Replay() {
    // The row that was lit when the player fell must stop accepting jumps while the replay runs.
    DeActiveStep();
    if (!_gameLevel) co_return;
    if (_myPanelInGame) _myPanelInGame->SetHint("WATCH THE SAFE PANES AGAIN");
    const Wait perRow(_replaySecondsPerRow);
    for (int r = 0; r < _gameLevel->rowCount(); ++r) {
        Step* row = _gameLevel->StepAt(r);
        row->ShowPreSetup();
        co_await perRow;
        row->HideTrueMove();
    }
    // ActiveStep(true) adds one before lighting a row, so starting from -1 lights row 0.
    _currentStep = -1;
    // The first countdown used up this flag; without setting it again the clock would not start
    // after a revive.
    _isShowTut = true;
    StartCountDown();
    ActiveStep(true);
    if (_myPanelInGame) _myPanelInGame->SetHint("TAP THE SAFE PANE OF THE LIT ROW");
}

void Game2Control::OnGameWin() {
    PlayerPrefs::SetInt(kStageKey, PlayerPrefs::GetInt(kStageKey, 0) + 1);
    MiniGameControl::OnGameWin();
}

Routine Game2Control::IE_GameWin() {
    Feedback::Haptic(HapticTypes::Success);
    CameraControl* cam = CameraControl::I();
    Feedback::ShowWinEffect(cam);
    if (_doorObject) _doorObject->SetActive(false);
    if (cam) {
        cam->ActiveFollow(false);
        cam->MoveToPosGameWin(kWinShotSeconds);
    }
    co_await Wait(kWinShotSeconds);
    if (_effWin) _effWin->SetActive(true);
    if (_playerControl) _playerControl->ShowWin();
    Feedback::Sfx(CategorySound::Fx_Win);
    co_await Wait(kWinHoldSeconds);
    Flow::LoadResult();
}

Routine Game2Control::IE_GameOver() {
    Feedback::Haptic(HapticTypes::Failure);
    if (CameraControl* cam = CameraControl::I()) {
        cam->ActiveFollow(false);
        // The character's own place is where it went through the glass (its body has fallen from there).
        if (_playerControl) cam->LookAtTarget(_playerControl->transform(), kLoseTurnSeconds);
    }
    co_await Wait(kLoseHoldSeconds);
    Feedback::Sfx(CategorySound::Fx_Lose);
    Flow::LoadResult();
}

}  // namespace Game2
