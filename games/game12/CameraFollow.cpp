// Following the player, then the win pose.
#include "games/game12/CameraFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace Game12 {

void CameraFollow::Start() {
    if (Transform* t = target.get()) {
        // Starts in place, so the first frames don't show a glide from wherever the object stood.
        transform()->SetPosition(t->position() + (atHome ? homeOffset : offset));
        transform()->LookAt(t->position());
    }
}

void CameraFollow::LateUpdate() {
    // At speed 6 and a frame of 1/60 s, k is 0.1. A half-second frame would give 3, and the clamp
    // makes it land on the goal instead of shooting past.
    const float k = std::clamp(speed * Time::deltaTime, 0.0f, 1.0f);
    // The win pose comes first and needs no target.
    if (winCam && winCam->activeSelf()) {
        Transform* pose = winCam->transform();
        transform()->SetPosition(Vec3::Lerp(transform()->position(), pose->position(), k));
        transform()->SetRotation(Quat::Slerp(transform()->rotation(), pose->rotation(), k));
        return;
    }
    Transform* t = target.get();
    if (!t) return;
    transform()->SetPosition(Vec3::Lerp(transform()->position(), t->position() + (atHome ? homeOffset : offset), k));
    transform()->LookAt(t->position());
}

}  // namespace Game12
