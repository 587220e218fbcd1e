// Following the rope and the moves to the end shots.
#include "games/game5/CameraControl.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"

namespace Game5 {

// Takes the camera from the play pose through a smoothed follow to an end shot. Start records the
// offset that the follow keeps, MoveToPlay turns the follow on when its rotation tween completes,
// and MoveTo turns it off and sets _isAiming, which LateUpdate checks first.
void CameraControl::Start() {
    if (!_posFollow) return;
    // Measured from the play pose when there is one, as the camera may still stand elsewhere.
    _offset = (_posCamPlay ? _posCamPlay->position() : transform()->position()) - _posFollow->position();
    // Without a play pose the camera stands in it already.
    _isFollow = !_posCamPlay;
}

void CameraControl::MoveToPlay(float time) {
    if (!_posCamPlay || _isAiming) return;
    Tw::Kill(transform());
    Tw::Move(transform(), _posCamPlay->position(), time);
    Tw::Rotate(transform(), _posCamPlay->rotation(), time).OnComplete([this] {
        if (!_isAiming) _isFollow = _posFollow != nullptr;
    });
}

void CameraControl::LateUpdate() {
    if (_isAiming) {
        transform()->LookAt(_aimAt);
        return;
    }
    if (!_isFollow || !_posFollow) return;
    const Vector3 wanted = _posFollow->position() + _offset;
    // At speed 2, a frame of 0.02 s closes 4% of the gap; the clamp stops a long frame from
    // overshooting.
    transform()->SetPosition(
        Vec3::Lerp(transform()->position(), wanted, Mathf::Clamp01(Time::deltaTime * _speedFollow)));
}

void CameraControl::MoveTo(const Transform* pose, const Vector3& lookAt, float time) {
    _isFollow = false;
    if (!pose) return;
    Tw::Kill(transform());
    // Only the position is tweened; LateUpdate derives the rotation anew each frame.
    Tw::Move(transform(), pose->position(), time);
    _aimAt = lookAt;
    _isAiming = true;
    transform()->LookAt(_aimAt);
}

void CameraControl::MoveToPosCamWin(float time) {
    MoveTo(_posCamWin, _winLookAt, time);
}

void CameraControl::MoveToPosCamLose(float time) {
    MoveTo(_posCamLose, _loseLookAt, time);
}

}  // namespace Game5
