// The strike game's camera: follows the character at the offset it had when play started.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

class Transform;

namespace Game9 {

class CameraControl : public Component {
public:
    Transform* _target = nullptr;
    /// Fraction of the gap closed per second (times the frame time, clamped to 1).
    float _speedFollow = 5;
    Vector3 _offset{0, 0, 0};
    bool _isFollow = false;

    /// Records the offset from the target and follows it.
    void StartFollow();
    void StopFollow() { _isFollow = false; }

protected:
    void LateUpdate() override;
};

}  // namespace Game9
