// Following the rope and the moves to the end shots.
#include "games/game5/CameraControl.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"

namespace Game5 {

void CameraControl::Start() {
    if (!_posFollow) return;
    // Whatever distance the scene was set up with becomes the one to keep. Without a target
    // _isFollow stays false and LateUpdate does nothing.
    _offset = transform()->position() - _posFollow->position();
    _isFollow = true;
}

void CameraControl::LateUpdate() {
    if (!_isFollow || !_posFollow) return;
    const Vector3 wanted = _posFollow->position() + _offset;
    // At speed 2 and a frame of 0.02 s this closes 4% of the gap; from 0.5 s a frame the clamp
    // lands it exactly on the target instead of beyond.
    transform()->SetPosition(
        Vec3::Lerp(transform()->position(), wanted, Mathf::Clamp01(Time::deltaTime * _speedFollow)));
}

void CameraControl::MoveTo(const Transform* pose, float time) {
    // Following must end before the tweens start, or LateUpdate would drag the camera back each
    // frame. With no pose it just stays where it is.
    _isFollow = false;
    if (!pose) return;
    Tw::Kill(transform());
    Tw::Move(transform(), pose->position(), time);
    Tw::Rotate(transform(), pose->rotation(), time);
}

void CameraControl::MoveToPosCamWin(float time) {
    MoveTo(_posCamWin, time);
}

void CameraControl::MoveToPosCamLose(float time) {
    MoveTo(_posCamLose, time);
}

}  // namespace Game5
