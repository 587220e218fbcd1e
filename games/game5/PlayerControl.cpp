// The meter's rules every frame, the end of the clock, and the revive's pull.
#include "games/game5/PlayerControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "games/common/Feedback.h"
#include "games/game5/Game5Control.h"
#include "games/game5/PanelInGame.h"
#include "games/game5/UIPowerBar2.h"

namespace Game5 {

void PlayerControl::Start() {
    // The handler captures this, so the connection is kept and cut in OnDestroy before the object
    // goes away.
    _revive = Flow::OnReviveGranted([this] { OnRevive(); });
}

void PlayerControl::OnDestroy() {
    _revive.Disconnect();
    SceneSingleton::OnDestroy();
}

void PlayerControl::Active() {
    _isActive = true;
    _currentPower = 0;
    if (_panel && _panel->_uIPowerBar2) {
        // The zone is copied once here; without a bar both ends keep their earlier values.
        _minPowerPoint = _panel->_uIPowerBar2->MinValue;
        _maxPowerPoint = _panel->_uIPowerBar2->MaxValue;
    }
}

// The answer is a single yes or no, so several fingers landing in one frame count as one tap.
bool PlayerControl::TouchBegan() {
    if (Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).phase == TouchPhase::Began) return true;
    return false;
}

float PlayerControl::ropeZ() const {
    // Without a rope this gives 0, which Update takes as undecided but EndGame as a loss.
    return _ropeModel ? _ropeModel->position().z : 0;
}

void PlayerControl::MoveRope(float dz) {
    if (!_ropeModel) return;
    Vector3 p = _ropeModel->position();
    p.z += dz;
    _ropeModel->SetPosition(p);
}

void PlayerControl::Update() {
    if (!_isActive || !Flow::Playing()) return;
    const float dt = Time::deltaTime;
    if (TouchBegan())
        _currentPower += dt * _speedUpPower;
    else
        _currentPower -= dt * _speedDownPower;
    // Clamping before the zone test keeps taps at a full bar from storing up power that would
    // delay the later drop.
    _currentPower = Mathf::Clamp01(_currentPower);
    if (_panel && _panel->_uIPowerBar2) _panel->_uIPowerBar2->UpdateValue(_currentPower);

    if (InZone()) {
        if (_panel) _panel->ShowWarning(false);
        MoveRope(-_speedMoveDrag * dt);
    } else {
        if (_panel) _panel->ShowWarning(true);
        MoveRope(_speedMoveDrag * dt);
        // One buzz per interval: a buzz every frame is one long rumble.
        Feedback::HapticEvery(HapticTypes::LightImpact, _warningHapticInterval, _lastBuzz);
    }

    Game5Control* control = Game5Control::I();
    const float z = ropeZ();
    // The position is read after this frame's move. From the middle, 4.5 units at 0.25 a second
    // take 18 seconds of unbroken sliding to reach either line.
    if (z >= _loseZ) {
        if (control) control->StopTimer();
        _isActive = false;
        Feedback::StopMusic();
        if (control) control->ReportLoss();
    } else if (z <= _winZ) {
        if (control) control->StopTimer();
        Flow::Win();
    }
}

void PlayerControl::EndGame() {
    if (ropeZ() < 0) {
        Flow::Win();
        return;
    }
    Feedback::StopMusic();
    _isActive = false;
    if (Game5Control* control = Game5Control::I()) control->ReportLoss();
}

void PlayerControl::Win() {
    _isActive = false;
}

void PlayerControl::Lose() {
    _isActive = false;
}

void PlayerControl::OnRevive() {
    // The stored value itself is scaled, so revives compound: 3.84 becomes 4.992, then about 6.49.
    _speedUpPower *= _reviveUpPowerFactor;
    // A pull still running is dropped first, or two would move the rope together.
    StopAllCoroutines();
    StartCoroutine(RevivePull());
}

Routine PlayerControl::RevivePull() {
    // After a loss at the line the rope still lies past _loseZ, and an active Update would report
    // the loss again at once. The defaults pull it back 6 * 0.25 * 0.5 = 0.75 units, slightly more
    // when the last frame overshoots.
    _isActive = false;
    _pullingBack = true;
    float elapsed = 0;
    while (elapsed < _revivePullSeconds) {
        co_await NextFrame();
        elapsed += Time::deltaTime;
        MoveRope(-_revivePullFactor * _speedMoveDrag * Time::deltaTime);
    }
    _pullingBack = false;
    // The meter resumes without Active(), so the power and zone from before the revive carry on.
    _isActive = true;
}

}  // namespace Game5
