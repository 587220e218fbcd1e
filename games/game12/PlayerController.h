// The player's character: steered by the on-screen stick, leading the group, dying once per life, revived
// where it fell with a moment of immortality.
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "games/common/SceneInstance.h"

class Animator;
class CharacterSkin;
class Collider;
class Joystick;
class RagdollControl;
class Rigidbody;
class Transform;

namespace Game12 {

class MemberBody;
class StaffDetector;

class PlayerController : public SceneSingleton<PlayerController> {
public:
    Ref<Joystick> joystick;
    Rigidbody* rigid = nullptr;
    Collider* colBody = nullptr;
    Animator* animator = nullptr;
    RagdollControl* ragdollControl = nullptr;
    CharacterSkin* characterSkin = nullptr;
    StaffDetector* Detector = nullptr;
    MemberBody* memberBody = nullptr;

    /// Velocity = direction x moveSpeed x physics step (0.02 s): 300 is 6 units a second.
    float moveSpeed = 5;
    /// Striking distance in a fight, world units.
    float radius = 0.5f;
    float fightSpeed = 2;
    float deathPush = 200;
    float immortalSeconds = 1;

    /// The latest stick direction (x and z).
    Vector3 MoveDirection{0, 0, 0};
    /// A fight moves the player.
    bool isAutoMove = false;
    bool IsMoving = false;
    bool IsActive = true;
    bool IsImmortal = false;

    /// One physics step of the stick's steering.
    void Move();
    void Fight(Transform* target);
    /// Dies unless immortal; an immortal player that was fighting can move again.
    void TakeHit();
    /// Once per life: the group falls with it, the clock stops, the loss follows.
    void Die();
    void OnRevive();
    void OnGameWin();
    void StopAction() { IsActive = false; }
    void ContinueAction() { IsActive = true; }
    void SpeedUp(float percent) { moveSpeed *= 1 + percent; }
    bool dead() const { return _dead; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    Ref<Transform> _fightTarget;
    bool _dead = false;
    InvokeHandle _immortalEnd;
    ConnectionList _listeners;
};

}  // namespace Game12
