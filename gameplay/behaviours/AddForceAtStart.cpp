// The start push: a random direction with x and z in [-1, 1] and y in [0, 1], normalised.
#include "engine/core/GameObject.h"
#include "gameplay/behaviours/AddForceAtStart.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Rigidbody.h"

void AddForceAtStart::Awake() {
    _rigidbody = GetComponent<Rigidbody>();
}

void AddForceAtStart::Start() {
    if (!_rigidbody) {
        Debug::LogWarning("AddForceAtStart on '{}': no Rigidbody to push", name());
        return;
    }
    const float x = Random::Range(-1.0f, 1.0f);
    const float y = Random::Range(0.0f, 1.0f);
    const float z = Random::Range(-1.0f, 1.0f);
    _rigidbody->AddForce(Vec3::Normalized({x, y, z}) * _valueForce);
}
