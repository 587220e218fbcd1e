// Objects that trail another after each frame's updates: in the x-y plane, or in height only.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Transform;

/// Moves toward (target x, target y, 0) by the fraction `_valueLerp` (0..1) each frame.
class FollowObject : public Component {
public:
    Ref<Transform> _target;
    float _valueLerp = 0.1f;

    /// Kept for the scenes that call it; it changes nothing (the target is set in the scene).
    void SetTargert(Transform*) {}

protected:
    void LateUpdate() override;
};

/// 0.1 s after it is enabled it records its height gap to the target and from then on keeps it, x and z
/// unchanged; disabling it stops the following until the next enable records the gap again.
class FollowTransformY : public Component {
public:
    Ref<Transform> _target;
    /// Target position minus own position, recorded when it arms.
    Vector3 _offset{0, 0, 0};
    bool _isActive = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    InvokeHandle arm_;
};
