// The guard's shot.
#include "games/game3/EnemyController.h"
#include "games/common/Feedback.h"

#include "core/GamePlayControl.h"
#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"

#include <string>

namespace Game3 {

namespace {
constexpr float kShootSpeed = 0.5f;
constexpr float kFireDelay = 0.3f;
}  // namespace

void EnemyController::Awake() {
    if (!_anim) _anim = GetComponentInChildren<Animator>(true);
}

void EnemyController::OnEnable() {
    listeners_ += GamePlayControl::OnDie.Connect([this] { GameLose(); });
}

void EnemyController::OnDisable() {
    listeners_.DisconnectAll();
}

void EnemyController::GameLose() {
    if (_anim) {
        // Set before the trigger, so the shot already has its slowed speed when it starts.
        _anim->SetFloat("Enemy_Shoot_Speed", kShootSpeed);
        _anim->SetTrigger("Shoot");
    }
    // The upper bound is exclusive, so this names "fire1" or "fire2". The gunfire is outside the
    // animator check and is scheduled for a guard without one too.
    Invoke([] { Feedback::Named("fire" + std::to_string(Random::Range(1, 3))); }, kFireDelay);
}

}  // namespace Game3
