// A guard: a patrol loop of standing, turning and walking, a narrow cone it watches, the fight with the
// member the group gives up when it sees one, and a death at the touch of a member it did not see.
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "games/game12/Game12Def.h"

#include <memory>
#include <vector>

class Animator;
class CharacterSkin;
class FieldOfView;
class RagdollControl;
class Transform;

namespace Game12 {

class EnemyStateMachine;
class MemberBody;

/// One state of a guard. States are made when the guard is, one per loop step and one for a fight, and
/// entered again each time: a patrol allocates nothing.
class BaseEnemyState {
public:
    BaseEnemyState(EnemyStateMachine* machine, const StateConfigure* config) : machine(machine), config(config) {}
    virtual ~BaseEnemyState() = default;
    virtual void Enter() {}
    virtual void OnStay() {}
    virtual void Exit() {}
    virtual bool IsFinish() = 0;
    StateType type() const { return config->type; }

    EnemyStateMachine* machine;
    const StateConfigure* config;
};

class EnemyIdleState : public BaseEnemyState {
public:
    using BaseEnemyState::BaseEnemyState;
    void Enter() override;
    void OnStay() override;
    bool IsFinish() override { return !config->idleInfinity && timer <= 0; }
    float timer = 0;
};

class EnemyRotateState : public BaseEnemyState {
public:
    using BaseEnemyState::BaseEnemyState;
    void Enter() override;
    void OnStay() override;
    bool IsFinish() override;
    Vector3 lookDirection{0, 0, 1};
    float rotationDirection = -1;
    float finishAngle = 0;
    Quaternion startRotation{1, 0, 0, 0};
    float startAngle = 0;
    float endAngle = 0;
    float elapsedTime = 0;
};

class EnemyMoveForwardState : public BaseEnemyState {
public:
    using BaseEnemyState::BaseEnemyState;
    void Enter() override;
    void OnStay() override;
    bool IsFinish() override;
};

class EnemyFightState : public BaseEnemyState {
public:
    using BaseEnemyState::BaseEnemyState;
    void Enter() override;
    void OnStay() override;
    bool IsFinish() override { return isFinish; }
    MemberBody* memberTarget = nullptr;
    bool isFinish = false;
};

class EnemyDeathState : public BaseEnemyState {
public:
    using BaseEnemyState::BaseEnemyState;
    bool IsFinish() override { return false; }
};

class EnemyStateMachine : public Component {
public:
    Animator* animator = nullptr;
    RagdollControl* ragdollControl = nullptr;
    CharacterSkin* enemySkin = nullptr;
    FieldOfView* visionCone = nullptr;

    /// World units and degrees of what the guard sees.
    float detectRadius = 2;
    float detectAngle = 30;
    /// Body radius and striking distance.
    float radius = 0.5f;
    float fightSpeed = 2;
    float strikeDelay = 0.4f;
    float deathPush = 200;
    std::vector<StateConfigure> configStatesLoop;

    int indexCurrentConfig = -1;
    StateType currentType = StateType::Idle;
    bool continueLoopState = true;
    bool foundTarget = false;
    bool WasKilled = false;
    bool IsActive = true;

    void ToNextState();
    void Fight(MemberBody* target);
    void HandleEachMember();
    bool CheckInFieldOfView(const Transform* body) const;
    bool CheckInZone(const Transform* body) const;
    void KillMySelf(float delay);
    /// The target of a strike takes its hit, unless play is over.
    void KillMember(MemberBody* member);
    void Die();
    void StopAction() { IsActive = false; }
    void ContinueAction() { IsActive = true; }
    bool dead() const { return _dead; }
    /// A turn of `degrees` about the world's up axis, clockwise seen from above.
    static Quaternion Yaw(float degrees);

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<std::unique_ptr<BaseEnemyState>> _loopStates;
    StateConfigure _fightConfig{.type = StateType::Fight};
    std::unique_ptr<EnemyFightState> _fightState;
    BaseEnemyState* _currentState = nullptr;
    bool _dead = false;
    bool _started = false;
};

}  // namespace Game12
