// Trailing behaviours, run after the frame's movement so they see where the target ended up.
#include "gameplay/behaviours/FollowObject.h"

#include "engine/core/Transform.h"

namespace {
/// Seconds after being enabled before the height gap is recorded: the target settles first.
constexpr float kArmDelay = 0.1f;
}  // namespace

void FollowObject::LateUpdate() {
    Transform* target = _target.get();
    if (!target) return;
    const Vector3 t = target->position();
    transform()->SetPosition(Vec3::Lerp(transform()->position(), {t.x, t.y, 0}, Mathf::Clamp01(_valueLerp)));
}

void FollowTransformY::OnEnable() {
    arm_ = Invoke(
        [this] {
            if (!_target) return;
            _offset = _target->position() - transform()->position();
            _isActive = true;
        },
        kArmDelay);
}

void FollowTransformY::OnDisable() {
    CancelInvoke(arm_);
    _isActive = false;
}

void FollowTransformY::LateUpdate() {
    Transform* target = _target.get();
    if (!_isActive || !target) return;
    transform()->SetPosition(Vec3::WithY(transform()->position(), target->position().y - _offset.y));
}
