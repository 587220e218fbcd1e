// The marker's look at the wall every frame while it is on.
#include "games/game11/StickTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Game11 {

namespace {
/// The look starts this far behind the marker and reaches this far.
constexpr float kLookBack = 1;
constexpr float kLookLength = 5;
/// The marker sits this far in front of the surface it found.
constexpr float kInFront = 0.1f;
}  // namespace

void StickTarget::SetActive(bool b) {
    _isActive = b;
    if (_visual && _visual->activeSelf() != b) _visual->SetActive(b);
    if (b) Look();
}

void StickTarget::Update() {
    if (_isActive) Look();
}

void StickTarget::Look() {
    Transform* t = transform();
    RaycastHit hit;
    if (!Physics::Raycast(t->position() - Vec3::forward * kLookBack, Vec3::forward, kLookLength, hit,
                          _layerCheck))
        return;
    Vector3 p = t->position();
    p.z = hit.point.z - kInFront;
    t->SetPosition(p);
    GameObject* other = hit.collider ? hit.collider->gameObject() : nullptr;
    if (!other) return;
    if (other->CompareTag("Stone")) {
        _isCanStick = false;
    } else if (other->CompareTag("Wall")) {
        _isCanStick = true;
    } else {
        return;
    }
    if (_xObject && _xObject->activeSelf() == _isCanStick) _xObject->SetActive(!_isCanStick);
    if (_oObject && _oObject->activeSelf() != _isCanStick) _oObject->SetActive(_isCanStick);
}

}  // namespace Game11
