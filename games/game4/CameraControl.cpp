// Blending between the camera poses.
#include "games/game4/CameraControl.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Game4 {

void CameraControl::BlendTo(Transform* pose, float seconds) {
    _target = pose;
    // The blend starts from wherever the camera stands now, so a new call in the middle of a blend
    // takes over without a jump.
    _fromPos = transform()->position();
    _fromRot = transform()->rotation();
    _seconds = seconds;
    _elapsed = 0;
}

void CameraControl::SnapToTarget() {
    if (!_target) return;
    // Marks the blend as finished, or LateUpdate would pull the camera back toward the starting
    // pose on the next frame.
    _elapsed = _seconds;
    transform()->SetPosition(_target->position());
    transform()->SetRotation(_target->rotation());
}

void CameraControl::LateUpdate() {
    if (!_target || _elapsed >= _seconds) return;
    _elapsed += Time::deltaTime;
    const float t = _seconds > 0 ? Mathf::Clamp01(_elapsed / _seconds) : 1.0f;
    // Smoothstep: slow at both ends. A quarter of the time gives 0.0625 * 2.5, about 0.16 of the
    // way, and half the time gives exactly half.
    const float eased = t * t * (3 - 2 * t);
    transform()->SetPosition(_fromPos + (_target->position() - _fromPos) * eased);
    transform()->SetRotation(glm::slerp(_fromRot, _target->rotation(), eased));
}

}  // namespace Game4
