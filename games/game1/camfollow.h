// The in-game camera shot: keeps its starting offset from the player, closing the gap a little each frame.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

class Transform;

namespace Game1 {

class camfollow : public Component {
public:
    Transform* playercContainer = nullptr;
    Vector3 offset{0, 0, 0};
    /// Fraction of the gap closed per second (times the frame time, clamped to 1).
    float speed = 6;
    Transform* playercont = nullptr;
    bool _isLookAtTarget = false;

    /// From now on the shot also turns toward a point one unit above the player, from one unit lower.
    void ActiveLookAtTarget();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Game1
