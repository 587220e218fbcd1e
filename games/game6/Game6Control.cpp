// The run-and-slap game in the game flow.
#include "games/game6/Game6Control.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "games/common/Feedback.h"
#include "games/game6/CameraControl.h"
#include "games/game6/EnemyControl.h"
#include "games/game6/PanelInGame.h"
#include "games/game6/PlayerControl.h"
#include "ui/PanelBase.h"

namespace Game6 {

namespace {
/// The opponent stops this far beyond its fight point along the track; the camera looks this far above a
/// figure at the end.
constexpr float kBeyondPoint = 1;
constexpr float kAboveFigure = 0.5f;
}  // namespace

void Game6Control::OnInit() {
    // The base class's panel pointer seen as this game's type; the cast gives null for another
    // kind of panel, which is why later uses check it.
    MyPanelInGame = dynamic_cast<Game6::PanelInGame*>(PanelInGame);
    Feedback::Music(CategorySound::Mx_Game4);
}

void Game6Control::OnActive() {
    if (_activated) return;
    _activated = true;
    if (PanelStart) PanelStart->DeActiveMe();
    if (PanelInGame) PanelInGame->ActiveMe();
    if (_playerControl) _playerControl->Active();
    if (_cameraControl) _cameraControl->StartFollow(_homeBlendSeconds);
    Feedback::StopMusic();
}

void Game6Control::PrepareFight() {
    FightStop = false;
    StartCoroutine(IE_PrepareFight());
}

// The opponent's run goes on by itself while this waits. At the defaults the camera leaves after
// 0.75 s and arrives 1.5 s later, so the duel starts at about 2.25 s, when the 1 s run is over.
// Nothing here waits for that run, so a longer one needs a longer delay or camera move.
Routine Game6Control::IE_PrepareFight() {
    if (_enemyControl && _enemyFightPoint)
        _enemyControl->RunToPlayer(_enemyFightPoint->position() + Vector3{0, 0, kBeyondPoint});
    co_await Wait(_cameraDelay);
    if (_nativeAdsContainer) _nativeAdsContainer->SetActive(true);
    if (_cameraControl) {
        _cameraControl->MoveToFight(_fightMoveSeconds, _fightTurnSeconds);
        co_await WaitUntil([this] { return !_cameraControl || !_cameraControl->moving(); });
    }
    _dueling = true;
    if (_playerControl) _playerControl->StartFight();
    if (_enemyControl) _enemyControl->StartFight();
    if (MyPanelInGame) MyPanelInGame->ShowTutFight();
}

void Game6Control::ResumeDuel() {
    // Cleared before StartFight, whose loop would otherwise see the halt and end at once.
    FightStop = false;
    if (_playerControl && _playerControl->_playerFighting) {
        PlayerFighting* f = _playerControl->_playerFighting;
        // The opponent's finishing slap switched this side off; its flags are set to ready, as
        // StartFight does for the opponent.
        f->SetActive(true);
        f->_actionDone = true;
        f->_inActionFinal = false;
    }
    if (_enemyControl) _enemyControl->StartFight();
}

// Ends on the player's figure. The two waits add up: 1 s + 3 s at the defaults, so the result
// loads 4 s after the win.
Routine Game6Control::IE_GameWin() {
    Feedback::Haptic(HapticTypes::Success);
    if (MyPanelInGame) MyPanelInGame->SetActiveWarning(false, true);
    Feedback::ShowWinEffect(_cameraControl);
    Feedback::Named("win");
    co_await Wait(_sequence.winDelay);
    if (_playerControl) {
        _playerControl->Win();
        if (_cameraControl)
            _cameraControl->LookAtTarget(_playerControl->transform()->position() +
                                         Vector3{0, kAboveFigure, 0});
    }
    co_await Wait(_sequence.winResultDelay);
    Feedback::Sfx(CategorySound::Fx_Win);
    Flow::LoadResult();
}

// The mirror of the win, with the camera on the opponent and 1 s + 1.5 s until the result.
Routine Game6Control::IE_GameOver() {
    Feedback::Haptic(HapticTypes::Failure);
    if (MyPanelInGame) MyPanelInGame->SetActiveWarning(false, true);
    co_await Wait(_sequence.loseDelay);
    if (_enemyControl) {
        _enemyControl->Win();
        if (_cameraControl)
            _cameraControl->LookAtTarget(_enemyControl->transform()->position() +
                                         Vector3{0, kAboveFigure, 0});
    }
    co_await Wait(_sequence.loseResultDelay);
    Feedback::Sfx(CategorySound::Fx_Lose);
    Flow::LoadResult();
}

}  // namespace Game6
