// The camera's poses and its follow.
#include "games/game8/CameraControl.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"

namespace Game8 {

namespace {
/// The turn to a pose takes this much longer than the move.
constexpr float kTurnExtraSeconds = 0.35f;
}  // namespace

// Measures the offset from where the camera is now, so it should already be in place when this is
// called.
void CameraControl::StartFollow() {
    if (!_target) return;
    _offset = transform()->position() - _target->position();
    _isFollow = true;
}

Vector3 CameraControl::FollowPoint() const {
    const Vector3 t = _target ? _target->position() : Vec3::zero;
    return {0, t.y + _offset.y, t.z + _offset.z};
}

// Runs after the frame's Updates, so it sees the target's new position. At speed 4 a 0.02 s frame
// closes 8% of the gap; the clamp keeps frames over 0.25 s from overshooting.
void CameraControl::LateUpdate() {
    if (!_isFollow || !_target) return;
    transform()->SetPosition(
        Vec3::Lerp(transform()->position(), FollowPoint(), Mathf::Clamp01(Time::deltaTime * _speedFollow)));
}

// Following stops first, or LateUpdate would pull against the move. It resumes when the move ends,
// while the turn is still finishing; the offset uses position only.
void CameraControl::MoveTo(const Transform* pose, float time, bool followAfter) {
    _isFollow = false;
    if (!pose) return;
    Tw::Kill(transform());
    Tween move = Tw::Move(transform(), pose->position(), time);
    if (followAfter) move.OnComplete([this] { StartFollow(); });
    Tw::Rotate(transform(), pose->rotation(), time + kTurnExtraSeconds);
}

void CameraControl::MoveToPosStartFollow(float time, bool followAfter) {
    MoveTo(_posStartFollow, time, followAfter);
}

void CameraControl::MoveToPosCamWin(float time) {
    MoveTo(_posCamWin, time, false);
}

}  // namespace Game8
