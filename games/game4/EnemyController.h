// The guard at the field's side, who shoots the loser.
#pragma once

#include "engine/core/Component.h"

class Animator;
class Transform;

namespace Game4 {

class EnemyController : public Component {
public:
    Animator* _anim = nullptr;
    /// Seconds from the aim to the gunfire.
    float _gunDelay = 0.2f;

    void Shoot(Transform* target);
};

}  // namespace Game4
