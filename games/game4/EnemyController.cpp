// The guard's shot.
#include "games/game4/EnemyController.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/core/Transform.h"
#include "games/common/Feedback.h"

#include <string>

namespace Game4 {

void EnemyController::Shoot(Transform* target) {
    if (_anim) {
        _anim->SetFloat("Enemy_Shoot_Speed", 0.5f);
        _anim->SetTrigger("Shoot");
    }
    if (target) {
        Vector3 at = target->position();
        // Aims at the guard's own height, so the figure turns about the vertical and does not lean
        // toward a lower or higher target.
        at.y = transform()->position().y;
        transform()->LookAt(at);
    }
    // The shot's sound waits for the gun to come up; it is played even without a target.
    Invoke([] { Feedback::Named("fire" + std::to_string(Random::Range(1, 3))); }, _gunDelay);
}

}  // namespace Game4
