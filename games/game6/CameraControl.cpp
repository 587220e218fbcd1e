// Following the runner and moving to the duel.
#include "games/game6/CameraControl.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Game6 {

// Drives the camera in LateUpdate from one of two modes, an eased follow of a target or a timed
// move to a fixed duel pose. StartFollow and MoveToFight save the current pose as the start of
// their blend and restart their own clock, so either can begin from wherever the camera stands.
// Following takes precedence while its flag is set, so MoveToFight clears it.
void CameraControl::StartFollow(float seconds) {
    _isFollow = true;
    _fromPos = transform()->position();
    _fromRot = transform()->rotation();
    _followSeconds = seconds;
    _followElapsed = 0;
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
    // Ends a duel move still under way, since moving() turns false; otherwise its next LateUpdate
    // would overwrite this rotation.
    _moveSeconds = 0;
    transform()->LookAt(point);
}

void CameraControl::LateUpdate() {
    if (_isFollow && _target) {
        const Vector3 goal = _target->position() + _offset;
        if (_followElapsed < _followSeconds) {
            _followElapsed += Time::deltaTime;
            const float m = Mathf::Clamp01(_followElapsed / _followSeconds);
            const float e = m * (2 - m);
            transform()->SetPosition(_fromPos + (goal - _fromPos) * e);
            transform()->SetRotation(glm::slerp(_fromRot, _followRotation, e));
            return;
        }
        const float k = Mathf::Clamp01(Time::deltaTime * _speedFollow);
        const Vector3 p = transform()->position();
        transform()->SetPosition(p + (goal - p) * k);
        transform()->SetRotation(_followRotation);
        return;
    }
    if (!_posCamFight || !moving()) return;
    _moveElapsed += Time::deltaTime;
    const float m = Mathf::Clamp01(_moveElapsed / _moveSeconds);
    const float r = Mathf::Clamp01(_moveElapsed / std::max(_turnSeconds, 1e-3f));
    transform()->SetPosition(_fromPos + (_posCamFight->position() - _fromPos) * (m * (2 - m)));
    transform()->SetRotation(glm::slerp(_fromRot, _posCamFight->rotation(), r * (2 - r)));
    // The move's end also ends the turn: at 1.5 s of a 1.85 s turn the ease has reached about
    // 0.96, and this sets the rest.
    if (!moving()) transform()->SetRotation(_posCamFight->rotation());
}

}  // namespace Game6
