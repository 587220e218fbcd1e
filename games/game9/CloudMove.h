// A background cloud drifting along its own axes and coming back in at the far side.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace Game9 {

class CloudMove : public Component {
public:
    /// World units per second, drawn in this range when the cloud first runs.
    Vector2 _speedRange{0.6f, 1.6f};
    /// Direction in the cloud's own axes.
    Vector3 _dir{1, 0, 0};
    /// Past world x = y it jumps back to x = x.
    Vector2 _clampRange{-30, 30};
    float _speed = 0;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Game9
