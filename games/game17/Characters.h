// The figures on the platforms: one body that stands on a top or falls into the pit, the player steered
// by the stick with its shove, and the contestants that wander and pick a platform.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "games/common/SceneInstance.h"

#include <functional>
#include <vector>

class Animator;
class GameObject;
class Joystick;
class RagdollControl;

namespace Game17 {

class Platform;
class PlatformManager;

/// A figure's body: stands on the top under its feet, falls when there is none (over the pit or on a
/// dropping platform) and is dead once it sinks to the kill depth. A shove slides it for a moment.
class CharacterMovement : public Component {
public:
    Animator* animator = nullptr;
    /// Built with the figure; it goes limp at the death.
    RagdollControl* ragdollControl = nullptr;
    /// The blood splash, switched on where the figure dies.
    GameObject* fxBlood = nullptr;
    float gravity = 22;
    /// World height of the kill volume.
    float dieHeight = -3.5f;
    /// Called once when the feet leave the tops, and once at the kill depth.
    std::function<void()> onFall;
    std::function<void()> onDie;

    /// Standing again: alive, no slide, no fall.
    void Live();
    /// The body goes limp where it is (its ragdoll falls to the pit's floor), and the blood shows.
    void Die();
    /// A shove: an instant velocity change that fades within a second.
    void AddForce(const Vector3& velocity);
    void AnimRunNormal(bool run);
    void Move() { AnimRunNormal(true); }
    void StopMove() { AnimRunNormal(false); }
    void RandomDirection();
    void AnimVictory();
    void AnimAttack();

    bool falling() const { return falling_; }
    bool dead() const { return dead_; }

protected:
    void Update() override;

private:
    Vector3 slide_{0, 0, 0};
    float fallSpeed_ = 0;
    bool falling_ = false;
    bool dead_ = false;
    bool running_ = false;
};

/// A contestant.
class BotController : public Component {
public:
    enum class State { Idle = 0, RandomMove = 1, LastMove = 2 };

    CharacterMovement* characterMovement = nullptr;
    PlatformManager* platformManager = nullptr;
    float moveSpeed = 4;
    float rotateSpeed = 10;
    float stunTime = 2;

    State state = State::Idle;
    Platform* targetPlatform = nullptr;
    /// The slot claimed, in world space.
    Vector3 posInTargetPlatform{0, 0, 0};
    /// A slot is claimed and not yet given back.
    bool holdsSlot = false;

    bool IsDied() const { return isDied; }
    bool IsStunned() const { return isStunned; }
    bool walking() const { return walking_; }

    void Init();
    void Fall();
    void Die();
    void TakeDamage(const Vector3& dir);
    void MoveLoopRandomPlatform();
    void MoveCorrectPlatform();
    void MoveWrongPlatform();
    void MoveToLastPlatform();
    /// Starts the walk to the claimed slot; an old walk stops first, the new claim stays.
    void StartMove(bool loopOnArrival);
    /// Stops the walk and the pause, and gives the slot back.
    void StopMove();
    void Recovery();
    void ReleaseBusySlot();
    void Hide();

protected:
    void Update() override;

private:
    /// Gives the old claim back, then claims a slot on `p` (the order keeps a slot busy while walked to).
    void Claim(Platform* p);
    void HaltWalk();

    bool isDied = false;
    bool isStunned = false;
    bool walking_ = false;
    bool loopOnArrival_ = false;
    Vector3 prePos_{0, 0, 0};
    bool hasPrePos_ = false;
    float pause_ = -1;
    float stunLeft_ = -1;
    float pushIn_ = -1;
    Vector3 pushForce_{0, 0, 0};

    friend class PlayerController;
};

/// The contestants of the scene.
class BotManager : public SceneSingleton<BotManager> {
public:
    std::vector<BotController*> botControllers;
    PlatformManager* platformManager = nullptr;

    void Init();
    void MoveLoopRandomPlatform();
    void StopMove();
    void MovePlatform();
    /// Hides every dead contestant.
    void Clean();
    bool IsAllBotDeath() const;
};

class PlayerController : public SceneSingleton<PlayerController> {
public:
    CharacterMovement* characterMovement = nullptr;
    Ref<Joystick> joystick;
    float moveSpeed = 5;
    float rotationSpeed = 10;
    Vector3 initPos{0, 0, 0};
    /// The shove: its speed, its delay, and how near in front a contestant must be.
    float forceValue = 7;
    float delayPush = 0.3f;
    float attackReach = 1.1f;
    bool isActive = false;
    bool isMoving = false;

    void SetActive(bool active);
    void Fall();
    void Die();
    void TakeDamage(const Vector3&) {}
    void Attack(BotController& bot, const Vector3& force, float delay);
    void Win();
    void Revive();
    void IncreaseSpeed(float ratio) { moveSpeed *= 1 + ratio; }
    /// At least 0.1 below the start height.
    bool IsFall() const;
    /// Died in this life (a second pit entry does nothing).
    bool died() const { return died_; }

protected:
    void Update() override;

private:
    bool died_ = false;
    float winTurn_ = -1;
};

}  // namespace Game17
