// Guards answer the doll's shoot request after a short random delay.
#include "games/game1/EnemyShooter.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "games/game1/enemCtr.h"

namespace Game1 {

// Plays a guard's shooting animation after a random delay each time the doll raises
// onRequireShoot. Without a boss nothing is connected and the guard stays idle.
void EnemyShooter::Start() {
    if (!_animator) _animator = GetComponentInChildren<Animator>();
    if (!boss)
        if (GameObject* g = GameObject::FindWithTag("Boss")) boss = g->GetComponent<enemCtr>();
    if (!boss) return;
    listeners_ += boss->onRequireShoot.Connect([this] {
        Invoke(
            [this] {
                if (_animator) _animator->SetTrigger("Shoot");
            },
            Random::Range(minDelay, maxDelay));
    });
}

// The connected lambda holds `this`, so it must not remain in the doll's event.
void EnemyShooter::OnDisable() {
    listeners_.DisconnectAll();
}

}  // namespace Game1
