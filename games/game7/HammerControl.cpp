// The hammer's swing, on game time.
#include "games/game7/HammerControl.h"

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Game7 {

void HammerControl::Hit() {
    if (_showing) return;
    _showing = true;
    _elapsed = 0;
    SetAngle(_startRot);
    if (_model) _model->SetActive(true);
}

void HammerControl::Update() {
    if (!_showing) return;
    _elapsed += Time::deltaTime;
    // Linear from the start angle to the end angle over the swing.
    const float t = _time > 0 ? Mathf::Clamp01(_elapsed / _time) : 1.0f;
    SetAngle(_startRot + (_endRot - _startRot) * t);
    if (_elapsed >= _timeHide) {
        _showing = false;
        if (_model) _model->SetActive(false);
    }
}

void HammerControl::SetAngle(float z) {
    transform()->SetLocalEulerAngles({0, 0, z});
}

}  // namespace Game7
