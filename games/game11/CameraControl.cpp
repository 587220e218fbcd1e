// Following the climber and the win shot.
#include "games/game11/CameraControl.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"

namespace Game11 {

// Eases the rig after the target each LateUpdate until the win shot or StopFollow clears the
// follow flag. The win shot clears it before tweening, since the follow would otherwise write the
// same position every frame. Without a target nothing moves.
void CameraControl::StartFollow() {
    if (!_target) return;
    _offset = {_followOffset.x, _followOffset.y, 0};
    _isFollow = true;
}

void CameraControl::LateUpdate() {
    if (!_isFollow || !_target) return;
    // At speed 4 a 1/60 s frame closes about 0.067 of the gap; the clamp stops a frame longer than
    // 0.25 s from overshooting.
    const float k = Mathf::Clamp01(Time::deltaTime * _speedFollow);
    const Vector3 p = transform()->position();
    const Vector3 goal = _target->position() + _offset;
    transform()->SetPosition(
        {Mathf::Lerp(p.x, goal.x, k), Mathf::Lerp(p.y, goal.y, k), Mathf::Lerp(p.z, _followZ, k)});
}

void CameraControl::MoveToWinShot(float distance, float lookHeight, float seconds) {
    _isFollow = false;
    if (!_target) return;
    const Vector3 c = _target->position();
    const Vector3 p = transform()->position();
    // x holds height and y holds depth: a rig 3 above and 4 in front gives (0.6, -0.8), so a
    // distance of 10 puts it 6 above and 8 in front.
    Vector2 dir{p.y - c.y, p.z - c.z};
    const float length = glm::length(dir);
    dir = length > 1e-5f ? dir / length : Vector2{0, -1};
    const Vector3 to{0, c.y + dir.x * distance, c.z + dir.y * distance};
    const Vector3 look = c + Vector3{0, lookHeight, 0} - to;
    Vector3 euler = Quat::EulerAngles(Quat::LookRotation(look, Vec3::up));
    euler.y = 0;
    Tw::Kill(transform());
    Tw::Move(transform(), to, seconds);
    Tw::Rotate(transform(), euler, seconds);
}

}  // namespace Game11
