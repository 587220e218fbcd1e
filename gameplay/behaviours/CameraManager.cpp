// Camera shake on a position shake tween.
#include "gameplay/behaviours/CameraManager.h"

#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"

// Looks the camera up on each call, preferring the assigned one; the main camera found as a
// fallback is not stored, so a later call can shake a different one.
Tween CameraManager::ShakeCamera(float time, float delay) {
    Transform* cam = _camera.get();
    if (!cam)
        if (Camera* main = Camera::main()) cam = main->transform();
    if (!cam) {
        Debug::LogWarning("CameraManager: no camera to shake");
        return {};
    }
    return Tw::ShakePosition(cam, time, _valueShake, 25, 90, true).SetDelay(delay);
}
