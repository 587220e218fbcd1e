// Throws its body in a random upward direction when it first runs (debris, props knocked loose).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Rigidbody;

class AddForceAtStart : public Component {
public:
    /// Newtons, applied over the first physics step.
    float _valueForce = 300;

protected:
    void Awake() override;
    void Start() override;

private:
    Ref<Rigidbody> _rigidbody;
};
