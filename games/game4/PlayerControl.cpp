// The player's throws and the turn order.
#include "games/game4/PlayerControl.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/effects/BloodPS.h"
#include "games/common/Feedback.h"
#include "games/game4/Ball.h"
#include "games/game4/BotController.h"
#include "games/game4/Game4Control.h"
#include "games/game4/InputThrowBall.h"
#include "games/game4/PanelInGame.h"
#include "ui/skins/CharacterSkin.h"

#include <algorithm>
#include <string>

namespace Game4 {

namespace {
// Runs the alternating turns of player and opponent. Each ball that comes to rest reaches BallStop
// through Ball::OnStopEvent, and the two throw counters decide whether the opponent throws, the
// player gets a new ball or the game ends. A player's throw needs both _isActive, which opens
// play, and _isCanThrowBall, which CreateNewBall sets and a throw clears.
PanelInGame* Panel() {
    Game4Control* c = Game4Control::I();
    return c ? c->MyPanelInGame : nullptr;
}
}  // namespace

void PlayerControl::Start() {
    _listeners += Ball::OnStopEvent.Connect([this] { BallStop(); });
    if (inputThrowBall)
        _listeners += inputThrowBall->onThrowEvent.Connect([this](Vector3 d) { ThrowBall(d); });
    _listeners += Flow::OnReviveGranted([this] { OnRevive(); });
}

void PlayerControl::OnDestroy() {
    // The connected lambdas capture this, so they must be cut before the object goes away.
    _listeners.DisconnectAll();
    SceneSingleton::OnDestroy();
}

void PlayerControl::Init() {
    CreateNewBall();
    _isActive = false;
}

void PlayerControl::Active() {
    _isActive = true;
    // This total covers both sides, hence the factor two: one extra ball turns 6 throws into 8 and
    // 3 balls per side into 4.
    _totalTurnBall += 2 * AmountCheatBall;
    _totalBallCharacter += AmountCheatBall;
    ShowCounters();
}

void PlayerControl::ShowCounters() {
    if (PanelInGame* p = Panel()) {
        p->PlayerCounter()->Show(_totalBallCharacter);
        p->EnemyCounter()->Show(_totalBallCharacter);
    }
}

void PlayerControl::CreateNewBall() {
    if (!_makeBall) return;
    _currentBall = _makeBall(_posCreateBall);
    if (Game4Control* c = Game4Control::I(); c && _currentBall) c->AddBall(_currentBall);
    _isCanThrowBall = _currentBall != nullptr;
}

void PlayerControl::ThrowBall(const Vector3& dir) {
    if (!_isActive || !_isCanThrowBall || !_currentBall) return;
    if (dir.y < 0) return;  // a downward drag throws nothing
    if (inputThrowBall) inputThrowBall->Hide();
    // Must come before the increment: the number of earlier throws is the index of the dot for
    // this ball.
    if (PanelInGame* p = Panel()) p->PlayerCounter()->UpdateUI(_countBallThrowPlayer);
    _isCanThrowBall = false;
    ++_countBallThrowPlayer;
    // Only the upward part is capped, and before the rotation: a drag of (50, 1400) enters it as
    // (50, 1000), with the depth unchanged.
    rotatedVector = Quat::Euler(desiredBallLaunchAngle) * Vector3{dir.x, std::min(dir.y, _maxDragY), dir.z};
    _currentBall->ThrowBall(rotatedVector);
}

void PlayerControl::BallStop() {
    Game4Control* control = Game4Control::I();
    // Tested before a side is chosen; with 6 throws in total, the stop that finds 3 + 3 ends the
    // game.
    if (_countBallThrowPlayer + _countBallThrowBot >= _totalTurnBall) {
        if (control) control->EndGame();
        return;
    }
    // The player throws first, so a lower opponent count means the opponent is due: 1 to 0 gives
    // it the turn, 1 to 1 gives it back to the player.
    if (_countBallThrowBot < _countBallThrowPlayer) {
        if (botController) botController->ThrowBall();
        if (PanelInGame* p = Panel()) p->EnemyCounter()->UpdateUI(_countBallThrowBot);
        ++_countBallThrowBot;
        return;
    }
    Invoke(
        [this] {
            // Play may have been closed during the delay; then no ball is made and the input stays
            // hidden.
            if (!_isActive) return;
            CreateNewBall();
            if (inputThrowBall) inputThrowBall->SetupBallRegion();
        },
        _nextBallDelay);
}

void PlayerControl::Win() {
    if (_animator) _animator->SetTrigger("Victory");
}

void PlayerControl::Lose() {
    Feedback::Named("hit" + std::to_string(Random::Range(1, 3)));
    if (_animator) _animator->SetTrigger("GetShoot");
    if (_fxBlood) _fxBlood->ShowYOffsetAndPause(transform(), 1.0f);
    if (bloodPS && body) bloodPS->Show(body, 0.3f);
    if (_skin) _skin->ToGrayMaterial();
}

void PlayerControl::SetBoosterInGame() {
    _totalTurnBall += 2 * AmountCheatBall;
    _totalBallCharacter += AmountCheatBall;
    if (PanelInGame* p = Panel()) {
        // Balls already thrown stay unmarked, unlike in Active, which marks the full row.
        p->PlayerCounter()->Show(_totalBallCharacter, _countBallThrowPlayer);
        p->EnemyCounter()->Show(_totalBallCharacter, _countBallThrowBot);
    }
}

void PlayerControl::OnRevive() {
    // Only the throw counts restart. The totals keep their booster balls, so the revived round is
    // as long as the one before.
    _countBallThrowPlayer = 0;
    _countBallThrowBot = 0;
    ShowCounters();
    CreateNewBall();
    // The new ball is ready at once, but ThrowBall refuses it until the delay below has passed.
    _isActive = false;
    if (_skin) _skin->ToDefaultMaterial();
    Invoke(
        [this] {
            _isActive = true;
            if (inputThrowBall) inputThrowBall->SetupBallRegion();
        },
        _reviveDelay);
}

}  // namespace Game4
