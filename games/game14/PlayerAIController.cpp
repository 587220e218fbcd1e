// A computer character's frame: look (a seeker), chase, or wander from walk point to walk point.
#include "games/game14/PlayerAIController.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "ui/skins/CharacterSkin.h"

namespace Game14 {

namespace {
/// World units around a point searched for the mesh.
constexpr float kSampleDistance = 2;
/// A walk point counts as reached this close, world units.
constexpr float kReachedDistance = 1;
/// Seconds before the wanderer stands still at a reached point, and before it walks on.
constexpr float kStandAfterSeconds = 0.2f;
constexpr float kResumeAfterSeconds = 1;
/// The turn toward the walk point closes this fraction of the gap per second.
constexpr float kTurnRate = 5;
}  // namespace

void PlayerAIController::Start() {
    CharacterController::Start();
    if (!_agent) _agent = GetComponent<NavMeshAgent>();
    if (_characterSkin) _characterSkin->EquipRandom();
}

void PlayerAIController::Update() {
    if (IsBot && IsAction) {
        _isFoundTarget = !_charsTarget.empty();
        LookForHiders();
    }
    if (_isPaused) {
        // Timed by game time here rather than by delayed calls, so a steady frame allocates nothing.
        if (_standAt >= 0 && Time::time >= _standAt) {
            _standAt = -1;
            SetRun(false);
        }
        if (Time::time >= _resumeAt) _isPaused = false;
    }
    if (!IsAction || _isFoundTarget || _isPaused) return;
    Patrolling();
}

void PlayerAIController::Patrolling() {
    if (!_walkPointSet) {
        const Vector3 p = transform()->position();
        _walkPoint = {p.x + Random::Range(-_walkPointRange, _walkPointRange), p.y,
                      p.z + Random::Range(-_walkPointRange, _walkPointRange)};
        SetRun(false);
        NavMeshHit hit;
        if (!NavMesh::SamplePosition(_walkPoint, kSampleDistance, hit)) return;
        _sampled = hit.position;
        _walkPointSet = true;
        if (_agent && _agent->isActiveAndEnabled()) _agent->SetDestination(_sampled);
        if (_animator) {
            _animator->SetBool("IsRunNormal", true);
            _animator->SetBool("IsRun", true);
        }
    }
    TurnToward(_sampled);
    Vector3 gap = transform()->position() - _sampled;
    gap.y = 0;
    if (glm::length(gap) >= kReachedDistance) return;
    _walkPointSet = false;
    _isPaused = true;
    _standAt = Time::time + kStandAfterSeconds;
    _resumeAt = Time::time + kResumeAfterSeconds;
}

void PlayerAIController::SetRun(bool on) {
    if (_animator) _animator->SetBool("IsRunNormal", on);
}

void PlayerAIController::TurnToward(const Vector3& point) {
    Vector3 dir = point - transform()->position();
    dir.y = 0;
    if (glm::length(dir) < 1e-3f) return;
    const Quaternion look = Quat::LookRotation(glm::normalize(dir));
    transform()->SetRotation(
        Quat::Slerp(transform()->rotation(), look, Mathf::Clamp01(Time::deltaTime * kTurnRate)));
}

void PlayerAIController::FoundTarget(CharacterController* target) {
    if (!target || !_agent || !_agent->isActiveAndEnabled()) return;
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(target->transform()->position(), kSampleDistance, hit)) return;
    if (_agent->hasPath()) _agent->ResetPath();
    _agent->SetDestination(hit.position);
    // The chase drops the wander: a new walk point is chosen once the target is gone.
    _walkPointSet = false;
    TurnToward(hit.position);
    if (_animator) _animator->SetBool("IsRunNormal", true);
}

void PlayerAIController::FoundIt() {
    if (!IsAction || HaveShield) return;
    CharacterController::FoundIt();
    if (_agent && _agent->isActiveAndEnabled()) {
        if (_agent->hasPath()) _agent->ResetPath();
        _agent->SetEnabled(false);
    }
    _walkPointSet = false;
}

void PlayerAIController::Save() {
    CharacterController::Save();
    if (_agent) _agent->SetEnabled(true);
}

void PlayerAIController::StopAction() {
    CharacterController::StopAction();
    if (_agent) _agent->SetEnabled(false);
}

}  // namespace Game14
