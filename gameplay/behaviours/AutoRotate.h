// Spins its object about an axis at a speed drawn once per object, so a row of props does not turn in step.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class AutoRotate : public Component {
public:
    /// Axis, scaled by the speed into Euler degrees per second.
    Vector3 _dirRotate{0, 1, 0};
    /// Degrees per second before the random part.
    float _speedRotate = 90;
    Space _space = Space::Self;
    /// Range [x, y] of the degrees per second added when it first runs.
    Vector2 _randomSpeedAdd{0, 0};
    /// The speed in use, set when it first runs.
    float _speed = 0;

protected:
    void Start() override;
    void Update() override;
};
