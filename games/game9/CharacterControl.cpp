// The character's steering, automatic strikes, pointer arrow, fall, revive and win.
#include "games/game9/CharacterControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Joystick.h"
#include "gameplay/effects/RagdollControl.h"
#include "games/common/Feedback.h"
#include "games/game9/EnemyBot.h"

#include <cmath>

namespace Game9 {

namespace {

/// Stick values below this read as none.
constexpr float kDeadZone = 1e-3f;
/// Fraction of the turn to the target per second of the turn-to-target.
constexpr float kTurnRate = 10;
constexpr float kWinTurnSeconds = 0.25f;

// Facing in the ground plane only: the height difference is dropped so the figure stays upright.
// Points that coincide on the ground give identity, because normalizing a zero vector would yield
// NaN.
Quaternion FlatLook(const Vector3& from, const Vector3& to) {
    Vector3 d = to - from;
    d.y = 0;
    return glm::length(d) > 1e-5f ? Quat::LookRotation(glm::normalize(d)) : Quat::identity;
}

}  // namespace

void CharacterControl::Awake() {
    SceneSingleton::Awake();
    if (!_animator) _animator = GetComponentInChildren<Animator>();
    if (!_ragdollControl) _ragdollControl = GetComponent<RagdollControl>();
}

// Switches movement, attacks and the ragdoll together. StartAttack, StepAttack and ShowWin write
// _isActive directly instead, so a strike or the win pose does not touch the ragdoll.
void CharacterControl::SetActive(bool b) {
    _isActive = b;
    _isCanShoot = b;
    if (_ragdollControl) _ragdollControl->ActiveRagdoll(!b);
}

void CharacterControl::Update() {
    const float dt = Time::deltaTime;
    // Turn and strike are stepped ahead of the gate below because a strike itself clears
    // _isActive; behind the gate its clock would never advance and steering would stay locked.
    StepTurn(dt);
    StepAttack(dt);
    if (!IsAction || !_isActive) return;
    Move();
    CheckAttack();
    UpdateArrow();
}

void CharacterControl::Move() {
    Joystick* stick = _joystick.get();
    const float h = stick ? stick->Horizontal() : 0;
    const float v = stick ? stick->Vertical() : 0;
    if (std::abs(h) < kDeadZone && std::abs(v) < kDeadZone) {
        if (_animator) _animator->SetBool("IsRunNormal", false);
        return;
    }
    if (_animator) _animator->SetBool("IsRunNormal", true);
    const Vector3 move{h, 0, v};
    transform()->SetForward(glm::normalize(move));
    // The stick vector is not normalized here, so deflection scales the speed: 0.5 on one axis
    // gives 0.5 x 6.5 = 3.25 units per second.
    Vector3 p = transform()->position() + move * (_speedMove * Time::deltaTime);
    p.x = Mathf::Clamp(p.x, _rangleX.x, _rangleX.y);
    p.z = Mathf::Clamp(p.z, _rangleZ.x, _rangleZ.y);
    transform()->SetPosition(p);
}

void CharacterControl::CheckAttack() {
    const float now = static_cast<float>(Time::time);
    if (!_isCanShoot || now < _timeShootPass + _intervalAttack) return;
    // The interval is spent even when nobody is in reach. After an empty check at 10.0 s, an
    // opponent stepping into reach at 10.1 s is struck at 10.5 s at the earliest.
    _timeShootPass = now;
    EnemyHandle* handle = EnemyHandle::I();
    if (EnemyBot* e = handle ? handle->GetEnemyInRangle(transform()->position(), _rangleAttack) : nullptr)
        StartAttack(e);
}

void CharacterControl::UpdateArrow() {
    EnemyHandle* handle = EnemyHandle::I();
    // Refreshed before the arrow test, so enemyTarget() also works for a character without an
    // arrow.
    _enemyTarget = handle ? handle->GetEnemyNearest(transform()->position()) : nullptr;
    if (!arrowTarget) return;
    GameObject* arrow = arrowTarget->gameObject();
    if (!_enemyTarget) {
        if (arrow->activeSelf()) arrow->SetActive(false);
        return;
    }
    if (!arrow->activeSelf()) arrow->SetActive(true);
    _dirTarget = _enemyTarget->transform()->position() - transform()->position();
    arrowTarget->SetPosition(transform()->position());
    arrowTarget->SetRotation(FlatLook(Vec3::zero, _dirTarget));
}

void CharacterControl::StartAttack(EnemyBot* enemy) {
    if (_animator) _animator->SetTrigger("AttackKnife");
    // Locks steering until StepAttack has run both phases, 0.4 + 0.2 = 0.6 s with the default
    // times. The turn aims at the point where the opponent stands now and does not track it
    // afterwards.
    _isActive = false;
    _enemyAttack = enemy;
    StartTurn(enemy->transform()->position(), _timeEnterAim);
    _strikePhase = Strike::Aim;
    _strikeClock = 0;
}

void CharacterControl::StepAttack(float dt) {
    if (_strikePhase == Strike::None) return;
    _strikeClock += dt;
    if (_strikePhase == Strike::Aim) {
        if (_strikeClock < _timeEnterAim) return;
        // The strike lands even if the opponent has moved out of reach meanwhile.
        Feedback::Sfx(CategorySound::Fx_M4Gun);
        Feedback::Haptic(HapticTypes::LightImpact);
        // Phase and clock move on before the opponent is hit: the hit may win the level, and a
        // StopSequences run from there must not have its None overwritten by Exit.
        _strikePhase = Strike::Exit;
        _strikeClock = 0;
        // The last strike of the goal wins at once, and the win ends the sequence under way.
        if (EnemyBot* e = _enemyAttack) {
            e->EffectTakeDamage(transform()->forward() * 3.0f);
            e->TakeDamage();
        }
        return;
    }
    if (_strikeClock < _timeExitAim) return;
    _strikePhase = Strike::None;
    _enemyAttack = nullptr;
    _isActive = true;
}

void CharacterControl::StartTurn(const Vector3& point, float seconds) {
    _turning = true;
    _turnPoint = point;
    _turnLeft = seconds;
}

void CharacterControl::StepTurn(float dt) {
    if (!_turning) return;
    const Quaternion look = FlatLook(transform()->position(), _turnPoint);
    _turnLeft -= dt;
    // Each frame closes only a fraction of the remaining angle, about a sixth at 60 frames per
    // second, so the last step sets the exact heading.
    if (_turnLeft <= 0) {
        transform()->SetRotation(look);
        _turning = false;
        return;
    }
    transform()->SetRotation(Quat::Lerp(transform()->rotation(), look, Mathf::Clamp01(dt * kTurnRate)));
}

// Leaves _isActive alone: cut off in mid-strike it is still false, so the callers set it
// themselves.
void CharacterControl::StopSequences() {
    _strikePhase = Strike::None;
    _enemyAttack = nullptr;
    _turning = false;
}

void CharacterControl::Die() {
    // A timeout reaches this twice, from the controller's Update and from its game-over routine;
    // the flag makes the second call do nothing until OnRevive clears it.
    if (_isDead) return;
    _isDead = true;
    StopSequences();
    if (_fxBlood) {
        // Switching off first makes the effect replay even if it is still showing from an earlier
        // fall.
        _fxBlood->SetActive(false);
        _fxBlood->SetActive(true);
    }
    Feedback::Sfx(CategorySound::Fx_M4Gun);
    _isActive = false;
    if (_animator) _animator->SetEnabled(false);
    if (_ragdollControl) {
        _ragdollControl->ActiveRagdoll(true);
        _ragdollControl->AddForce(-_diePush * transform()->forward());
    }
    SetActive(false);
    // With _isActive false, Update no longer reaches UpdateArrow, so the arrow has to be hidden
    // here. After a revive UpdateArrow shows it again if an opponent is left.
    if (arrowTarget && arrowTarget->gameObject()->activeSelf()) arrowTarget->gameObject()->SetActive(false);
}

void CharacterControl::OnRevive() {
    _isDead = false;
    SetActive(true);
    if (_animator) {
        _animator->SetEnabled(true);
        _animator->SetTrigger("Idle");
    }
}

void CharacterControl::ShowWin() {
    IsAction = false;
    _isActive = false;
    // A strike left running would set _isActive again at its end, and a turn left running would
    // work against the turn to the camera below.
    StopSequences();
    if (_animator) {
        _animator->SetBool("IsRunNormal", false);
        _animator->SetTrigger("Victory");
    }
    if (const Camera* cam = Camera::main())
        Tw::LookAtHorizontal(transform(), cam->transform()->position(), kWinTurnSeconds);
}

void CharacterControl::IncreaseSpeed(float percent) {
    // Calls compound: two boosts of 0.15 take 6.5 to 7.475 and then to about 8.6.
    _speedMove *= 1 + percent;
}

}  // namespace Game9
