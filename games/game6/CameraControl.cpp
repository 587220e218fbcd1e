// Following the runner and moving to the duel.
#include "games/game6/CameraControl.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Game6 {

void CameraControl::Start() {
    if (_target) _offset = transform()->position() - _target->position();
    _isFollow = true;
}

void CameraControl::MoveToFight(float moveSeconds, float turnSeconds) {
    _isFollow = false;
    _fromPos = transform()->position();
    _fromRot = transform()->rotation();
    _moveSeconds = moveSeconds;
    _turnSeconds = turnSeconds;
    _moveElapsed = 0;
}

void CameraControl::LookAtTarget(const Vector3& point) {
    _moveSeconds = 0;
    transform()->LookAt(point);
}

void CameraControl::LateUpdate() {
    if (_isFollow && _target) {
        const float k = Mathf::Clamp01(Time::deltaTime * _speedFollow);
        const Vector3 p = transform()->position();
        transform()->SetPosition(p + (_target->position() + _offset - p) * k);
        return;
    }
    if (!_posCamFight || !moving()) return;
    _moveElapsed += Time::deltaTime;
    const float m = Mathf::Clamp01(_moveElapsed / _moveSeconds);
    const float r = Mathf::Clamp01(_moveElapsed / std::max(_turnSeconds, 1e-3f));
    transform()->SetPosition(_fromPos + (_posCamFight->position() - _fromPos) * (m * (2 - m)));
    transform()->SetRotation(glm::slerp(_fromRot, _posCamFight->rotation(), r * (2 - r)));
    if (!moving()) transform()->SetRotation(_posCamFight->rotation());
}

}  // namespace Game6
