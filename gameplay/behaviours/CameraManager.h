// Shakes the scene's camera on request (a hit, a landing).
#pragma once

#include "core/Singleton.h"
#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

class Transform;

class CameraManager : public Singleton<CameraManager> {
public:
    CameraManager() { m_IsNeedDestroy = true; }

    /// Largest jolt on each axis, world units.
    Vector3 _valueShake{0.25f, 0.25f, 0};
    /// The camera shaken; left empty, the main camera.
    Ref<Transform> _camera;

    /// After `delay` seconds, shakes the camera's position for `time` seconds (25 jolts per second, each
    /// turned up to 90° from the last, fading out). An inert tween when there is no camera.
    Tween ShakeCamera(float time, float delay);
};
