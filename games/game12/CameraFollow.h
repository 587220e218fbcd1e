// The escape's camera: above and behind the player, from the home shot's offset until play starts, then
// the follow offset, then the win camera's pose once that is switched on.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;
class Transform;

namespace Game12 {

class CameraFollow : public Component {
public:
    Ref<Transform> target;
    Vector3 offset{0, 14, -8};
    /// The offset until play starts; the camera closes the gap to `offset` at `speed` once it has.
    Vector3 homeOffset{0, 14, -8};
    bool atHome = true;
    /// Fraction of the gap closed per second (times the frame time, clamped to 1).
    float speed = 6;
    /// Once on, the camera moves to its pose.
    GameObject* winCam = nullptr;

protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace Game12
