// The opponent in the duel: its run to the player, its slaps at a steady rhythm, its end.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string_view>

class Animator;
class BloodPS;
class RagdollControl;

namespace Game6 {

class DetectorAnimationEvent;

class EnemyControl : public Component {
public:
    float _interval = 0.5f;
    float _currentHP = 1;
    float _damage = 0.1f;
    float _runSeconds = 1;
    /// Seconds after which a slap whose "Hit" never came (its clip was cut) lands anyway.
    float _slapLandSeconds = 1.2f;
    BloodPS* _fxBlood = nullptr;
    Animator* _animator = nullptr;
    RagdollControl* _ragdollControl = nullptr;
    DetectorAnimationEvent* _detectorAnimEvent = nullptr;
    bool _isActive = false;
    bool _actionDone = false;
    bool _inActionFinal = false;

    float CurrentHP() const { return _currentHP; }
    bool InActionFinal() const { return _inActionFinal; }
    bool dead() const { return _dead; }
    void RunToPlayer(const Vector3& pos);
    /// The rhythm starts (again): active and ready.
    void StartFight();
    void StopFight();
    void OnFinishHit(std::string_view str);
    void TakeDamage(float dmg);
    void Die();
    void Win();

protected:
    void Start() override;

private:
    Routine Run(Vector3 to);
    Routine IE_Fight();
    RoutineHandle _crFight;
    bool _wasFinal = false;
    bool _dead = false;
};

}  // namespace Game6
