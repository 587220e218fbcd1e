// The camera's moves between poses and its follow.
#include "games/game14/CameraController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"

namespace Game14 {

namespace {
/// The turn of a move lasts this much longer than its travel, so the camera settles its aim last.
constexpr float kTurnLagSeconds = 0.35f;
}  // namespace

void CameraController::Start() {
    if (_default) {
        transform()->SetPosition(_default->position());
        transform()->SetRotation(_default->rotation());
    }
    MoveTo(_intro, _introSeconds, false);
}

void CameraController::LateUpdate() {
    if (_rig && _target) _rig->SetPosition(_target->position());
    if (!_isFollow || !_target) return;
    const Vector3 wanted = _target->position() + _offset;
    transform()->SetPosition(
        Vec3::Lerp(transform()->position(), wanted, Mathf::Clamp01(Time::deltaTime * _speedFollow)));
}

void CameraController::MoveTo(const Transform* pose, float seconds, bool followAfter) {
    _isFollow = false;
    if (!pose) return;
    Tw::Kill(transform());
    Tw::Move(transform(), pose->position(), seconds).OnComplete([this, followAfter] {
        if (!followAfter || !_target || !_start) return;
        _offset = _start->position() - _target->position();
        _isFollow = true;
    });
    Tw::Rotate(transform(), pose->rotation(), seconds + kTurnLagSeconds);
}

void CameraController::MoveToStart() {
    MoveTo(_start, _startSeconds, true);
}

void CameraController::MoveToWin() {
    MoveTo(_win, _endSeconds, false);
}

void CameraController::MoveToLose() {
    MoveTo(_lose, _endSeconds, false);
}

}  // namespace Game14
