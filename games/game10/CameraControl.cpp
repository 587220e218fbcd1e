// Following the walker and the win shot.
#include "games/game10/CameraControl.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"

#include <algorithm>

namespace Game10 {

namespace {
/// The turn to a marker outlasts the move by this many seconds.
constexpr float kExtraTurnSeconds = 0.35f;
/// Distance of the win zoom from its point.
constexpr float kZoomDistance = 10;
}  // namespace

void CameraControl::StartFollow() {
    if (_isFollow || !_target) return;
    _offset = _followOffset;
    _isFollow = true;
    // The follow closes most of the gap in about 1 / speed seconds; the turn ends with it.
    Tw::Rotate(transform(), _followRotation, 1.0f / std::max(_speedFollow, 0.1f));
}

void CameraControl::LateUpdate() {
    if (!_isFollow || !_target) return;
    const Vector3 wanted = _target->position() + _offset;
    transform()->SetPosition(
        Vec3::Lerp(transform()->position(), wanted, Mathf::Clamp01(Time::deltaTime * _speedFollow)));
}

void CameraControl::MoveToPose(const Transform* pose, float time, std::function<void()> callBack) {
    _isFollow = false;
    if (!pose) return;
    Tw::Kill(transform());
    Tw::Move(transform(), pose->position(), time).OnComplete(std::move(callBack));
    Tw::Rotate(transform(), pose->rotation(), time + kExtraTurnSeconds);
}

void CameraControl::MoveToPosCamWin(float time, std::function<void()> callBack) {
    MoveToPose(_posCamWin, time, std::move(callBack));
}

void CameraControl::MoveToPosStartFollow(float time, std::function<void()> callBack) {
    MoveToPose(_posStartFollow, time, std::move(callBack));
}

void CameraControl::LookAtTarget(const Vector3& point, float time) {
    Tw::LookAt(transform(), point, time);
}

void CameraControl::ZoomToTarget(const Vector3& point, float time) {
    const Vector3 away = transform()->position() - point;
    const float length = glm::length(away);
    const Vector3 dir = length > 1e-5f ? away / length : Vec3::back;
    Tw::Move(transform(), point + dir * kZoomDistance, time);
}

}  // namespace Game10
