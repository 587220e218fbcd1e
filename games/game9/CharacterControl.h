// The player's character: steered by the stick inside the arena, it strikes the first opponent in reach at
// a fixed interval, and an arrow over it points at the nearest opponent left.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "games/common/SceneInstance.h"

class Animator;
class GameObject;
class Joystick;
class RagdollControl;
class Transform;

namespace Game9 {

class EnemyBot;

class CharacterControl : public SceneSingleton<CharacterControl> {
public:
    /// World units per second at full deflection.
    float _speedMove = 6.5f;
    /// Reach of a strike (world units).
    float _rangleAttack = 1.9f;
    /// World x and z bounds the character is kept in.
    Vector2 _rangleX{-9, 9};
    Vector2 _rangleZ{-13, 13};
    /// Seconds between two attack checks.
    float _intervalAttack = 0.5f;
    Ref<Joystick> _joystick;
    GameObject* _fxBlood = nullptr;
    /// The pointer arrow's pivot: it stands at the character and turns toward the nearest opponent.
    Transform* arrowTarget = nullptr;
    RagdollControl* _ragdollControl = nullptr;
    Animator* _animator = nullptr;
    float _timeEnterAim = 0.4f;
    float _timeExitAim = 0.2f;
    /// Newtons along -forward on every body when the character falls.
    float _diePush = 1000;

    /// May move (false while striking and once down).
    bool _isActive = false;
    /// May attack.
    bool _isCanShoot = false;
    /// Game time of the last attack check that fired.
    float _timeShootPass = -1e9f;
    /// Steering is on: set when play starts; until then the character neither moves nor attacks.
    bool IsAction = false;

    void SetActive(bool b);
    void OnActiveControl() { IsAction = true; }
    void OnRevive();
    /// Down: blood, the shot's sound, limp and pushed back; any strike or turn under way stops. Once per
    /// life.
    void Die();
    /// The level is won: stands, cheers and turns to the camera.
    void ShowWin();
    /// Speed x (1 + percent).
    void IncreaseSpeed(float percent);

    /// The opponent the arrow points at (null when none is left).
    EnemyBot* enemyTarget() const { return _enemyTarget; }
    /// The opponent of the strike under way (null when none).
    EnemyBot* enemyAttack() const { return _enemyAttack; }
    bool isDead() const { return _isDead; }
    bool striking() const { return _strikePhase != Strike::None; }

protected:
    void Awake() override;
    void Update() override;

private:
    enum class Strike { None, Aim, Exit };
    void Move();
    void CheckAttack();
    void UpdateArrow();
    void StartAttack(EnemyBot* enemy);
    void StepAttack(float dt);
    void StartTurn(const Vector3& point, float seconds);
    void StepTurn(float dt);
    void StopSequences();

    EnemyBot* _enemyTarget = nullptr;
    EnemyBot* _enemyAttack = nullptr;
    Vector3 _dirTarget{0, 0, 1};
    Strike _strikePhase = Strike::None;
    float _strikeClock = 0;
    /// The turn-to-target under way: its point, seconds left.
    bool _turning = false;
    Vector3 _turnPoint{0, 0, 0};
    float _turnLeft = 0;
    bool _isDead = false;
};

}  // namespace Game9
