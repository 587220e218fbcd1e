// The plank game in the game flow.
#include "games/game10/Game10Control.h"

#include "engine/core/Transform.h"
#include "games/common/Feedback.h"
#include "games/game10/CameraControl.h"
#include "games/game10/PanelInGame.h"
#include "games/game10/PlayerControl.h"

namespace Game10 {

void Game10Control::OnInit() {
    MyPanelInGame = dynamic_cast<Game10::PanelInGame*>(PanelInGame);
    Feedback::Music(CategorySound::Mx_Game4);
}

void Game10Control::OnActive() {
    // The start panel's buttons still take taps while it fades out: a second start would set the walker
    // upright again mid-plank and start a second drift.
    if (_activated) return;
    _activated = true;
    if (PanelStart) PanelStart->DeActiveMe();
    if (PanelInGame) PanelInGame->ActiveMe();
    if (_playerControl) _playerControl->SetActive();
}

Routine Game10Control::IE_GameWin() {
    Feedback::Haptic(HapticTypes::Success);
    Feedback::ShowWinEffect(_cameraControl);
    if (_cameraControl) {
        _cameraControl->StopFollow();
        if (_playerControl) {
            const Vector3 at = _playerControl->transform()->position();
            _cameraControl->ZoomToTarget(at, _winZoomSeconds);
            _cameraControl->LookAtTarget(at + Vector3{0, _winLookHeight, 0}, _winZoomSeconds);
        }
    }
    if (PanelInGame) PanelInGame->DeActiveMe();
    co_await Wait(_resultDelay);
    Feedback::Sfx(CategorySound::Fx_Win);
    Flow::LoadResult();
}

Routine Game10Control::IE_GameOver() {
    Feedback::Haptic(HapticTypes::Failure);
    co_await Wait(_resultDelay);
    Feedback::Sfx(CategorySound::Fx_Lose);
    Flow::LoadResult();
}

}  // namespace Game10
