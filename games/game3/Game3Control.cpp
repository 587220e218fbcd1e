// The candy game in the game flow: the flight to the cases, the countdown, and the timed end sequences.
#include "games/game3/Game3Control.h"

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"
#include "games/common/Feedback.h"
#include "games/common/LevelClock.h"
#include "games/game3/CameraControl.h"
#include "games/game3/Dalgona.h"
#include "games/game3/NeedleControl.h"
#include "games/game3/PanelInGame.h"
#include "games/game3/PlayerControl.h"
#include "ui/PanelBase.h"

namespace Game3 {

namespace {

/// The opening flight: seconds along the path, then to each of the two poses after it.
constexpr float kFlightSeconds = 2.5f;
constexpr float kFlightPoseSeconds = 0.5f;
constexpr int kReviveSeconds = 10;
/// From the crack (or the time-out) to the shot, and to the loss, real seconds.
constexpr float kDieDelay = 1;
constexpr float kReportLossDelay = 3;
constexpr float kLoseShotSeconds = 0.5f;

}  // namespace

void Game3Control::OnInit() {
    _myPanelInGame = dynamic_cast<Game3::PanelInGame*>(this->PanelInGame);
}

void Game3Control::OnActive() {
    if (PanelStart) PanelStart->DeActiveMe();
    if (this->PanelInGame) this->PanelInGame->ActiveMe();
    Feedback::StopMusic();
    CameraControl* cam = CameraControl::I();
    auto afterFlight = [this] {
        if (_playerControl) _playerControl->Active();
        if (_myPanelInGame) _myPanelInGame->ShowTut();
    };
    if (cam)
        cam->StartCamPath(kFlightSeconds, kFlightPoseSeconds, afterFlight);
    else
        afterFlight();
}

Dalgona* Game3Control::GetDalgona() {
    if (_allDalgonas.empty()) return nullptr;
    return _allDalgonas[static_cast<size_t>(Random::Range(0, static_cast<int>(_allDalgonas.size())))];
}

void Game3Control::ShowTime() {
    if (!_myPanelInGame) return;
    char text[16];
    const int n = FormatClock(static_cast<float>(CurrentTime()), ClockFormat::Seconds, text);
    _myPanelInGame->SetTextCountDown(std::string_view(text, static_cast<size_t>(n)));
}

void Game3Control::StartCountDown(int time) {
    _clock.Reset(static_cast<float>(time));
    if (_myPanelInGame) {
        _myPanelInGame->HideTut();
        _myPanelInGame->ShowTimeCountDownBoard();
    }
    ShowTime();
}

void Game3Control::Update() {
    if (_clock.stopped()) return;
    // A win leaves Playing, which ends the countdown where it stands.
    const bool ranOut = _clock.CountDown(Time::deltaTime, Flow::Playing());
    ShowTime();
    if (!ranOut) return;
    if (_needleControl) _needleControl->BreakDalgona();
    StopCountDown();
}

void Game3Control::StopCountDown() {
    // A death starts once per life: a crack and the clock cannot both start it.
    if (_losing) return;
    _losing = true;
    _clock.Stop();
    LevelDecided();
    if (_nativeAdsContainer) _nativeAdsContainer->SetActive(false);
    // The needle is down: no warning over the shot.
    if (_myPanelInGame) _myPanelInGame->HideWaring();
    if (CameraControl* cam = CameraControl::I()) cam->MoveToCamLose(kLoseShotSeconds);
    // Both delays count from now, on the real clock.
    Tw::DelayedCall(kDieDelay, [this] { Die(); }).SetUnscaled().SetTarget(this);
    Tw::DelayedCall(kReportLossDelay, [this] { ReportLoss(); }).SetUnscaled().SetTarget(this);
}

void Game3Control::Revive() {
    _losing = false;
    MiniGameControl::Revive();
    StartCountDown(CurrentTime() + kReviveSeconds);
}

Routine Game3Control::IE_GameWin() {
    Feedback::Haptic(HapticTypes::Success);
    CameraControl* cam = CameraControl::I();
    Feedback::ShowWinEffect(cam);
    if (_myPanelInGame) _myPanelInGame->HideWaring();
    co_await Wait(0.5f);
    if (CameraControl* c = CameraControl::I()) c->MoveToCamWin(0.5f);
    if (_playerControl) _playerControl->Win();
    Feedback::Named("win");
    if (_nativeAdsContainer) _nativeAdsContainer->SetActive(false);
    co_await Wait(3);
    Flow::LoadResult();
    Feedback::Sfx(CategorySound::Fx_Win);
}

Routine Game3Control::IE_GameOver() {
    Feedback::Haptic(HapticTypes::Failure);
    if (_needleControl) _needleControl->DeActive();
    if (_myPanelInGame) _myPanelInGame->HideWaring();
    co_await Wait(1.5f);
    Feedback::Sfx(CategorySound::Fx_Lose);
    Flow::LoadResult();
}

}  // namespace Game3
