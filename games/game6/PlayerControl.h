// The runner and slapper: health through the run and the duel, the items, the checkpoint, the steering and
// the taps that slap.
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "games/common/SceneInstance.h"

#include <array>
#include <string_view>

class Animator;
class BloodPS;
class RagdollControl;
class Rigidbody;

namespace Game6 {

class DetectorAnimationEvent;

/// Steering: the run goes forward on its own, a finger's sideways drag moves it across.
class PlayerMovement : public Component {
public:
    float _speedMoveZ = 5;
    float _speedMoveX = 0.9f;
    Vector2 _clampX{-2.2f, 2.2f};
    Vector2 _posTouch{0, 0};
    Vector2 _deltaTouch{0, 0};
    bool _isActive = false;
    Rigidbody* _body = nullptr;

    void SetActive(bool b);

protected:
    void Update() override;
};

/// The duel's taps.
class PlayerFighting : public Component {
public:
    float _damage = 0.12f;
    Transform* _posPlayerFight = nullptr;
    DetectorAnimationEvent* _detectorAnimEvent = nullptr;
    Animator* _animator = nullptr;
    float _walkSeconds = 1.5f;
    /// Seconds after which a slap whose "Hit" never came (its clip was cut) lands anyway.
    float _slapLandSeconds = 1.2f;
    bool _isActive = false;
    /// Ready to slap: the last slap has landed.
    bool _actionDone = false;
    bool _inActionFinal = false;

    bool IsActive() const { return _isActive; }
    bool InActionFinal() const { return _inActionFinal; }
    void SetActive(bool b) { _isActive = b; }
    void MoveToPosFight();
    void OnFinishHit(std::string_view str);

protected:
    void Start() override;
    void Update() override;

private:
    Routine Walk();
    bool _wasFinal = false;
    /// Game seconds since the slap being wound up began; negative with none.
    float _slapFor = -1;
};

class PlayerControl : public SceneSingleton<PlayerControl> {
public:
    float _startHP = 0.25f;
    float _speedHPDown = 0.01f;
    /// Health change by TypeItemCollect.
    std::array<float, 3> _configItems{0.1f, -0.12f, -0.08f};
    float _knockBack = 1.5f;
    float _knockSeconds = 0.25f;
    float _reviveHP = 0.5f;
    BloodPS* _fxBlood = nullptr;
    RagdollControl* _ragdollControl = nullptr;
    Animator* _animator = nullptr;
    PlayerMovement* _playerMovement = nullptr;
    PlayerFighting* _playerFighting = nullptr;
    Rigidbody* _body = nullptr;
    float _currentHP = 0;
    bool _isActive = false;
    bool _isStartFighting = false;

    float CurrentHP() const { return _currentHP; }
    bool IsActive() const { return _isActive; }
    bool dead() const { return _dead; }
    void Active();
    void TakeDamage(float dmg);
    void Die();
    void RequireGameOver();
    void FakeAddForce(const Vector3& posCollision);
    void Win();
    void OnRevive();
    void AddMoreHp(float hp);
    void SetHpStart(float hp) { _startHP = hp; }
    void StartFight();
    void StopFight();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnCollisionEnter(const Collision& c) override;

private:
    void ChangeHp(int item);
    void ShowHp();
    Routine KnockBack(Vector3 to);
    bool _dead = false;
    ConnectionList _listeners;
};

}  // namespace Game6
