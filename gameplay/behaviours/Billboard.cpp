// Facing the camera by taking its rotation (every billboard parallel to the screen).
#include "gameplay/behaviours/Billboard.h"

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"

void Billboard::LateUpdate() {
    Camera* cam = Camera::main();
    if (!cam) return;
    const Quaternion rot = cam->transform()->rotation();
    if (!_yawOnly) {
        transform()->SetRotation(rot);
        return;
    }
    Vector3 forward = rot * Vec3::forward;
    forward.y = 0;
    if (Vec3::SqrMagnitude(forward) > 1e-8f) transform()->SetRotation(Quat::LookRotation(forward));
}
