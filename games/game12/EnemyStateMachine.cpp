// A guard's patrol states, its sight and touch checks, its fight and its fall.
#include "games/game12/EnemyStateMachine.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "gameplay/effects/RagdollControl.h"
#include "games/common/Feedback.h"
#include "games/common/FieldOfView.h"
#include "games/game12/Game12Controller.h"
#include "games/game12/Members.h"
#include "ui/skins/CharacterSkin.h"

#include <algorithm>
#include <cmath>

namespace Game12 {

namespace {

// Drops the height, so that distances and angles are measured on the ground and a difference in
// height doesn't count.
Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

// False as well when there is no controller, so guards then neither look for members nor strike.
bool PlayOn() {
    const Game12Controller* game = Game12Controller::I();
    return game && game->PlayOn();
}

void SetWalk(EnemyStateMachine* m, bool walk) {
    if (m->animator) m->animator->SetBool("IsWalk", walk);
}

}  // namespace

Quaternion EnemyStateMachine::Yaw(float degrees) {
    return Quat::AngleAxis(degrees, Vec3::up);
}

// --- states ----------------------------------------------------------------------------------------------

void EnemyIdleState::Enter() {
    timer = config->idleDuration;
    SetWalk(machine, false);
}

void EnemyIdleState::OnStay() {
    if (timer > 0) timer -= Time::deltaTime;
}

void EnemyRotateState::Enter() {
    SetWalk(machine, true);
    Transform* t = machine->transform();
    // The heading is fixed on entry, because the guard's forward changes as it turns. Only the
    // stepped turn tests against it; the curve goes by time.
    lookDirection = EnemyStateMachine::Yaw(config->rotateTargetAngle) * t->forward();
    elapsedTime = 0;
    // A curved turn takes its direction from the sign of rotateTargetAngle; the random and
    // clockwise settings below apply only to the stepped turn.
    if (config->rotateUseCurve) {
        startRotation = t->rotation();
        startAngle = 0;
        endAngle = config->rotateTargetAngle;
        return;
    }
    // The stepped turn ends within one frame's turn of the heading, measured on entry: 90 degrees
    // per second at 0.02 s gives 1.8 degrees. An exact match could be stepped over.
    finishAngle = config->rotateSpeedTurn * Time::deltaTime;
    // The direction doesn't change the heading. With a target of 90 degrees and direction -1, the
    // guard goes the long way round, through 270 degrees.
    if (config->rotateRandomRotate)
        rotationDirection = Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
    else
        rotationDirection = config->rotateClockwise ? 1.0f : -1.0f;
}

void EnemyRotateState::OnStay() {
    Transform* t = machine->transform();
    if (config->rotateUseCurve) {
        // With continueLoopState off, a finished turn stays the current state and still gets
        // OnStay; it then holds its final angle.
        if (elapsedTime >= config->rotateDuration) return;
        elapsedTime += Time::deltaTime;
        // The last frame lands on the full angle, so a loop of turns never drifts off its headings.
        const float progress = elapsedTime >= config->rotateDuration
                                   ? 1.0f
                                   : std::clamp(EvaluateCurve(config->rotateCurveRotate,
                                                              elapsedTime / config->rotateDuration),
                                                0.0f, 1.0f);
        // Computed from the starting rotation each time, so rounding doesn't add up over the
        // frames: halfway to 90 degrees is the start plus 45.
        t->SetRotation(startRotation * EnemyStateMachine::Yaw(startAngle + (endAngle - startAngle) * progress));
        return;
    }
    t->SetRotation(EnemyStateMachine::Yaw(config->rotateSpeedTurn * rotationDirection * Time::deltaTime) *
                   t->rotation());
}

bool EnemyRotateState::IsFinish() {
    if (config->rotateUseCurve) return elapsedTime >= config->rotateDuration;
    const Vector3 forward = machine->transform()->forward();
    // A direction without length has no angle to compare, so the turn counts as finished rather
    // than blocking the loop.
    if (glm::dot(forward, forward) < 1e-10f || glm::dot(lookDirection, lookDirection) < 1e-10f) return true;
    return Vec3::Angle(forward, lookDirection) <= finishAngle;
}

void EnemyMoveForwardState::Enter() {
    SetWalk(machine, true);
}

void EnemyMoveForwardState::OnStay() {
    Transform* t = machine->transform();
    const Vector3 here = t->position();
    // The goal takes the guard's own height, so it moves only across the ground.
    const Vector3 goal = Vec3::WithY(config->moveForwarDestination, here.y);
    t->SetPosition(Vec3::MoveTowards(here, goal, config->moveForwardSpeed * Time::deltaTime));
}

bool EnemyMoveForwardState::IsFinish() {
    // Height is left out here as in OnStay; a destination above or below the guard could otherwise
    // never count as reached.
    const Vector3 gap = Flat(config->moveForwarDestination - machine->transform()->position());
    return glm::length(gap) <= 0.1f;
}

void EnemyFightState::Enter() {
    isFinish = false;
    SetWalk(machine, true);
}

void EnemyFightState::OnStay() {
    if (isFinish || !memberTarget) return;
    if (!PlayOn()) return;
    Transform* t = machine->transform();
    // Read every frame, so the guard follows a target that moves.
    const Vector3 target = memberTarget->Body()->position();
    const Vector3 gap = Flat(target - t->position());
    if (glm::length(gap) > machine->radius) {
        t->SetRotation(Quat::LookRotation(gap));
        const Vector3 goal = Vec3::WithY(target, t->position().y);
        // The step ends at the edge of the radius. With a gap of 1.25, a radius of 1.2 and a frame
        // step of 0.1, the guard moves only 0.05.
        const float step = std::min(machine->fightSpeed * Time::deltaTime, glm::length(gap) - machine->radius);
        t->SetPosition(Vec3::MoveTowards(t->position(), goal, step));
        return;
    }
    Feedback::Sfx(CategorySound::Fx_Fighting);
    SetWalk(machine, false);
    if (machine->animator) machine->animator->SetTrigger("AttackNS");
    // The guard falls with its own blow. WasKilled is set at once, which stops Update, while the
    // body drops only after strikeDelay.
    machine->KillMySelf(machine->strikeDelay);
    MemberBody* victim = memberTarget;
    EnemyStateMachine* guard = machine;
    // The blow lands after the same delay. KillMember doesn't ask whether the guard is dead, so
    // its fall doesn't cancel the blow.
    guard->Invoke([guard, victim] { guard->KillMember(victim); }, machine->strikeDelay);
    isFinish = true;
}

// --- the guard -------------------------------------------------------------------------------------------

void EnemyStateMachine::Start() {
    _loopStates.clear();
    _loopStates.reserve(configStatesLoop.size());
    // Each state keeps a pointer to its entry in configStatesLoop, so the list must not grow,
    // shrink or be replaced while the states are in use.
    for (const StateConfigure& c : configStatesLoop) {
        switch (c.type) {
            case StateType::Rotate: _loopStates.push_back(std::make_unique<EnemyRotateState>(this, &c)); break;
            case StateType::MoveForward:
                _loopStates.push_back(std::make_unique<EnemyMoveForwardState>(this, &c));
                break;
            case StateType::Fight: _loopStates.push_back(std::make_unique<EnemyFightState>(this, &c)); break;
            case StateType::Death: _loopStates.push_back(std::make_unique<EnemyDeathState>(this, &c)); break;
            default: _loopStates.push_back(std::make_unique<EnemyIdleState>(this, &c)); break;
        }
    }
    // The fight has its own state and config outside the loop, so sight can start it from
    // whichever patrol state is running.
    _fightState = std::make_unique<EnemyFightState>(this, &_fightConfig);
    // The cone shows exactly what the guard checks.
    if (visionCone) {
        visionCone->_viewRadius = detectRadius;
        visionCone->_viewAngle = detectAngle;
    }
    _started = true;
    ToNextState();
}

void EnemyStateMachine::Update() {
    if (WasKilled || !IsActive || !_started) return;
    if (_currentState) {
        _currentState->OnStay();
        // A new state is entered in this frame but gets its first OnStay in the next.
        if (_currentState->IsFinish()) ToNextState();
    }
    if (PlayOn() && !foundTarget) HandleEachMember();
}

void EnemyStateMachine::ToNextState() {
    if (!continueLoopState || _loopStates.empty()) return;
    // Wraps round: with three states, index 2 is followed by 0. A loop of one state enters itself
    // again.
    indexCurrentConfig = (indexCurrentConfig + 1) % static_cast<int>(_loopStates.size());
    BaseEnemyState* next = _loopStates[static_cast<size_t>(indexCurrentConfig)].get();
    if (_currentState) _currentState->Exit();
    _currentState = next;
    currentType = next->type();
    next->Enter();
}

bool EnemyStateMachine::CheckInFieldOfView(const Transform* body) const {
    const Vector3 gap = Flat(body->position() - transform()->position());
    if (glm::length(gap) > detectRadius) return false;
    const float angle = Vec3::SignedAngle(Flat(transform()->forward()), gap, Vec3::up);
    // detectAngle is the full width of the cone: 90 means up to 45 degrees to either side, both
    // edges included.
    return angle >= -detectAngle / 2 && angle <= detectAngle / 2;
}

bool EnemyStateMachine::CheckInZone(const Transform* body) const {
    return glm::length(Flat(body->position() - transform()->position())) <= radius;
}

void EnemyStateMachine::HandleEachMember() {
    StaffManager* manager = StaffManager::I();
    if (!manager) return;
    for (MemberBody* member : manager->Members()) {
        if (!member->Alive()) continue;
        if (CheckInFieldOfView(member->Body())) {
            // The group gives up its latest recruit, whoever was seen; the player fights only alone.
            Staff* taken = manager->TakeStaff();
            // When no recruit is handed over and the group has more than one member, no fight
            // starts. foundTarget stays false, so the guard looks again next frame.
            if (taken) {
                Fight(taken->MemberCpt);
            } else if (manager->Members().size() == 1) {
                Fight(manager->Members().front());
            }
            // One sighting settles the frame. Leaving now also avoids walking on through a list
            // that TakeStaff may have changed.
            return;
        }
        // Sight is tested first, so a member inside the cone starts a fight even at touching
        // distance. One who gets within the radius outside the cone brings the guard down at once.
        if (CheckInZone(member->Body())) {
            KillMySelf(0);
            return;
        }
    }
}

void EnemyStateMachine::Fight(MemberBody* target) {
    if (!target) return;
    if (_currentState) _currentState->Exit();
    // The target has to be in place before the state runs, since OnStay does nothing without one.
    _fightState->memberTarget = target;
    _currentState = _fightState.get();
    currentType = StateType::Fight;
    _fightState->Enter();
    target->Fight(transform());
    // Ends the search for this guard, so it doesn't draw a second member into the fight.
    foundTarget = true;
}

void EnemyStateMachine::KillMySelf(float delay) {
    if (WasKilled) return;
    // Set before the delay, not in Die, so that the guard stops acting now and a second call can't
    // repeat the sound or the fall.
    WasKilled = true;
    Feedback::Sfx(CategorySound::Fx_M4Gun);
    if (delay <= 0)
        Die();
    else
        Invoke([this] { Die(); }, delay);
}

void EnemyStateMachine::KillMember(MemberBody* member) {
    // Checked again when the delayed blow lands, because play may have ended since the strike
    // began.
    if (member && PlayOn()) member->TakeHit();
}

void EnemyStateMachine::Die() {
    // WasKilled can't serve as this guard, since KillMySelf has already set it by the time Die
    // runs.
    if (_dead) return;
    _dead = true;
    WasKilled = true;
    currentType = StateType::Death;
    // The animator goes off before the ragdoll comes on, so the two don't both drive the bones.
    if (animator) animator->SetEnabled(false);
    if (ragdollControl) {
        ragdollControl->ActiveRagdoll(true);
        // The minus sign pushes the body backward, away from where the guard was facing.
        ragdollControl->AddForce(-deathPush * transform()->forward());
    }
    if (visionCone) visionCone->gameObject()->SetActive(false);
    if (enemySkin) enemySkin->ToGrayMaterial();
}

}  // namespace Game12
