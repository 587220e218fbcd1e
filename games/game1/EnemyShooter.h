// A guard beside the doll: raises its gun a moment after each armed red light (for show only).
#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"

class Animator;

namespace Game1 {

class enemCtr;

class EnemyShooter : public Component {
public:
    /// The first animator in its children.
    Animator* _animator = nullptr;
    enemCtr* boss = nullptr;
    /// Seconds between the doll's call and the shot, drawn each time.
    float minDelay = 0.1f;
    float maxDelay = 1.0f;

protected:
    void Start() override;
    void OnDisable() override;

private:
    ConnectionList listeners_;
};

}  // namespace Game1
