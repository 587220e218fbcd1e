// Following by a fraction of the gap each frame or physics step, an orbit, a slight yaw toward the
// target's side, and the win shot on tweens.
#include "gameplay/behaviours/CameraControl.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"

namespace {
/// Degrees of yaw the camera leans when the target is off the centre line (x = 0).
constexpr float kSideYaw = 5;
}  // namespace

void CameraControl::SetTarget(Transform* target, bool isPhysicTarget, bool isLookInTarget) {
    _target = target;
    _isPhysicTarget = isPhysicTarget;
    _isLookInTarget = isLookInTarget;
}

void CameraControl::Start() {
    _initPosX = transform()->position().x;
    _initPosY = transform()->position().y;
}

void CameraControl::Update() {
    Transform* target = _target.get();
    if (!target) return;
    Transform* self = transform();
    const Vector3 t = target->position();
    if (_isRotateAround) self->RotateAround(t, Vec3::up, -_speedRotate * Time::deltaTime);
    if (!_isActiveFollow || _isPhysicTarget) return;
    const Vector3 wanted{_isKeepPosX ? _initPosX : t.x + _offset.x, _isKeepPosY ? _initPosY : t.y + _offset.y,
                         t.z + _offset.z};
    self->SetPosition(Vec3::Lerp(self->position(), wanted, Mathf::Clamp01(Time::deltaTime * _speedFollow)));
    _wantedRotation.y = t.x > 0 ? -kSideYaw : (t.x < 0 ? kSideYaw : 0);
    self->SetRotation(Quat::Slerp(self->rotation(), Quat::Euler(_wantedRotation),
                                  Mathf::Clamp01(Time::deltaTime * _speedRotate)));
    if (_isLookInTarget) self->LookAt(t);
}

void CameraControl::FixedUpdate() {
    Transform* target = _target.get();
    if (!target || !_isActiveFollow || !_isPhysicTarget) return;
    Transform* self = transform();
    const Vector3 t = target->position();
    // A held x is 0 here, not the starting x as in the per-frame follow.
    const Vector3 wanted{_isKeepPosX ? 0 : t.x + _offset.x, t.y + _offset.y, t.z + _offset.z};
    self->SetPosition(
        Vec3::Lerp(self->position(), wanted, Mathf::Clamp01(Time::fixedDeltaTime * _speedFollowPhysic)));
    if (_isLookInTarget) self->LookAt(t);
}

Vector3 CameraControl::WinPosition() const {
    return _posGameWin + Vec3::forward * transform()->position().z;
}

void CameraControl::MoveToPosGameWin(float time) {
    Tw::Move(transform(), WinPosition(), time);
    Tw::Rotate(transform(), _rotGameWin, time);
}

void CameraControl::MoveToPosGameWin(const Vector3& posLook, float time) {
    Tw::MoveLookingAt(transform(), WinPosition(), posLook, time);
}

void CameraControl::LookAtTarget(Transform* target, float time) {
    if (target) LookAtTarget(target->position(), time);
}

void CameraControl::LookAtTarget(const Vector3& point, float time) {
    Tw::LookAt(transform(), point, time);
}
