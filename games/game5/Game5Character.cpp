// A team member's poses and falls.
#include "games/game5/Game5Character.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "gameplay/effects/RagdollBuilder.h"
#include "gameplay/effects/RagdollControl.h"
#include "games/common/Feedback.h"

namespace Game5 {

// Hands a figure's body over between its animator and its ragdoll. StartPull gives it to the
// animator, while Fall and Lose both pass through GoLimp to the ragdoll. FeetSensor forwards
// trigger exits to FeetLeft, which starts the fall, and the flags set there keep the fall from
// repeating and spare a fallen member the losing push.
void Game5Character::Awake() {
    if (!_animator) _animator = GetComponent<Animator>();
    if (!_ragdollControl) _ragdollControl = GetComponent<RagdollControl>();
}

void Game5Character::StartPull() {
    if (_ragdollControl) _ragdollControl->ActiveRagdoll(false);
    if (_animator) {
        _animator->SetEnabled(true);
        _animator->Play(_isRightSide ? "Pull_Right" : "Pull_Left");
    }
}

void Game5Character::FeetLeft(Collider* other) {
    // Once fallen, later exits are dropped, so the body is not reparented again.
    if (!other || !other->CompareTag("Ground") || _isFall) return;
    Fall();
    // Off the rope's children: the body stays where it fell while the rope slides on.
    if (_outParent) transform()->SetParent(_outParent, true);
}

void FeetSensor::OnTriggerExit(Collider* other) {
    if (!character) return;
    character->FeetLeft(other);
    // Fallen feet have nothing more to tell.
    if (character->_isFall) gameObject()->SetActive(false);
}

void Game5Character::GoLimp() {
    // The animator goes off first, or it would go on posing the bones that the ragdoll is to move.
    if (_animator) _animator->SetEnabled(false);
    if (!_ragdollControl) _ragdollControl = RagdollBuilder::Build(gameObject());
    if (_ragdollControl) _ragdollControl->ActiveRagdoll(true);
}

void Game5Character::Fall() {
    if (_isFall) return;
    _isOut = true;
    _isFall = true;
    GoLimp();
    Feedback::Sfx(CategorySound::Fx_Scream);
}

void Game5Character::Win() {
    if (_animator) _animator->SetTrigger("Victory");
}

void Game5Character::Lose() {
    GoLimp();
    // Forward plus up has length 1.41, so a force of 2000 pushes with about 2828, at 45 degrees
    // between the two axes.
    if (!_isOut && _ragdollControl)
        _ragdollControl->AddForce(transform()->TransformDirection(Vec3::forward + Vec3::up) * _losePushForce);
}

}  // namespace Game5
