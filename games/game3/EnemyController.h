// The guard beside the cases, who shoots the player when the candy cracks or the time runs out.
#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"

class Animator;

namespace Game3 {

class EnemyController : public Component {
public:
    Animator* _anim = nullptr;

    /// The shot: a slowed shooting animation and, 0.3 s later, the gunfire.
    void GameLose();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ConnectionList listeners_;
};

}  // namespace Game3
