// Virtual camera poses: targets, offsets and damping.
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraRig.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace {
// Damping times are the time to close 99 % of a gap: residual = exp(-ln(100) * dt / time).
float DampFactor(float dampTime, float dt) {
    if (!(dampTime > 0) || dt <= 0) return 1.0f;
    // The exponential makes damping independent of frame rate. With a damping time of 0.5 s, one
    // step of 0.5 s leaves 1 % of the gap; two steps of 0.25 s leave 10 % of 10 %, the same 1 %.
    return 1.0f - std::exp(-4.6051702f * dt / dampTime);
}
}  // namespace

CameraPose CameraPose::Lerp(const CameraPose& a, const CameraPose& b, float t) {
    t = Mathf::Clamp01(t);
    return {Vec3::LerpUnclamped(a.position, b.position, t), Quat::Slerp(a.rotation, b.rotation, t),
            Mathf::LerpUnclamped(a.fieldOfView, b.fieldOfView, t)};
}

CameraPose VirtualCamera::State() const {
    if (stateValid_) return state_;
    return {transform()->position(), transform()->rotation(), fieldOfView};
}

bool VirtualCamera::IsLive() const {
    CameraRig* rig = CameraRig::Find();
    return rig && rig->Live() == this;
}

void VirtualCamera::OnEnable() {
    // Drops the pose kept from before disabling, so the first update snaps to the targets instead
    // of gliding from an old place.
    stateValid_ = false;
    if (CameraRig* rig = CameraRig::Get()) rig->Add(this);
}

void VirtualCamera::OnDisable() {
    if (CameraRig* rig = CameraRig::Find()) rig->Remove(this);
}

void VirtualCamera::UpdateState(float dt) {
    Transform* self = transform();
    const bool snap = !stateValid_;
    // Parts without a target keep these values, so with only a follow target the rotation remains
    // the transform's own.
    CameraPose next{self->position(), self->rotation(), fieldOfView};

    if (Transform* target = follow.get()) {
        const Vector3 offset = offsetInTargetSpace ? target->rotation() * followOffset : followOffset;
        const Vector3 wanted = target->position() + offset;
        // Damping starts from the last computed pose, not from the transform, so moving the
        // transform elsewhere doesn't disturb it.
        next.position =
            snap ? wanted : Vec3::LerpUnclamped(state_.position, wanted, DampFactor(followDamping, dt));
        self->SetPosition(next.position);
    }
    if (Transform* target = lookAt.get()) {
        // Uses the position just computed, so the follow step must come before this one.
        const Vector3 toPoint = target->position() + lookAtOffset - next.position;
        // The limit is a squared length, about 0.0001 units; any closer and the direction is too
        // poorly defined to face.
        if (Vec3::SqrMagnitude(toPoint) > 1e-8f) {
            const Quaternion wanted = Quat::LookRotation(toPoint);
            next.rotation =
                snap ? wanted : Quat::Slerp(state_.rotation, wanted, DampFactor(lookAtDamping, dt));
        } else if (!snap) {
            // Holds the last computed rotation until the point is far enough away again.
            next.rotation = state_.rotation;
        }
        self->SetRotation(next.rotation);
    }
    state_ = next;
    stateValid_ = true;
}
