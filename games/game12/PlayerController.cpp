// The player's steering, its side of a fight, its one death per life and the revive.
#include "games/game12/PlayerController.h"

#include "core/GameMaster.h"
#include "core/GamePlayControl.h"
#include "core/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/effects/RagdollControl.h"
#include "games/common/Feedback.h"
#include "games/game12/FinishPoint.h"
#include "games/game12/Game12Controller.h"
#include "games/game12/Members.h"
#include "ui/skins/CharacterSkin.h"

#include <algorithm>

namespace Game12 {

namespace {
// Runs the player's character: a physics step either drives it at a fight target or follows the
// stick, and each frame Update tests whether it stands in the van's zone. _dead and IsActive gate
// the stick and the van test, while isAutoMove picks the fight over the stick. A hit goes from
// TakeHit to Die, which also drops the group and reports the loss after a delay; OnRevive restores
// the player's own state and grants a spell of immortality. kStill is compared with a squared
// length, so a stick deflection below 0.00001 counts as none.
constexpr float kStill = 1e-10f;
}

void PlayerController::Awake() {
    SceneSingleton::Awake();
}

void PlayerController::Start() {
    if (Detector) Detector->IsActive = true;
    _listeners += GamePlayControl::OnRevive.Connect([this] { OnRevive(); });
    if (GameMaster* master = GameMaster::I()) _listeners += master->OnGameWin.Connect([this] { OnGameWin(); });
}

void PlayerController::OnDestroy() {
    // The handlers capture this, so they must be cut before the object goes, or a later revive or
    // win would call into a destroyed player.
    _listeners.DisconnectAll();
    SceneSingleton::OnDestroy();
}

void PlayerController::Update() {
    Game12Controller* game = Game12Controller::I();
    if (!game || !IsActive || _dead || !game->PlayOn() || !Flow::Playing()) return;
    // The van's door: a zone in front of it on the ground (the van object carries it).
    if (FinishPoint* van = FinishPoint::I(); van && van->InZone(transform()->position())) game->ReachVan();
}

void PlayerController::FixedUpdate() {
    // The flag outlives the strike: with the target cleared the player stands and ignores the
    // stick until TakeHit, Die or OnRevive resets it.
    if (isAutoMove) {
        Transform* target = _fightTarget.get();
        if (!target || !rigid) return;
        Vector3 gap = target->position() - transform()->position();
        gap.y = 0;
        const float dist = glm::length(gap);
        if (dist <= radius) {
            rigid->SetVelocity(Vec3::zero);
            if (animator) {
                animator->SetBool("IsRunNormal", false);
                animator->SetTrigger("AttackKnife");
            }
            Feedback::Sfx(CategorySound::Fx_M4Gun);
            // Clearing the target makes the strike happen once; otherwise the trigger and the
            // sound would repeat every physics step within range.
            _fightTarget.reset();
            return;
        }
        // The test against radius has already returned for a zero gap, so this does not divide by
        // zero.
        const Vector3 dir = gap / dist;
        transform()->SetRotation(Quat::LookRotation(dir));
        // The speed is capped so that one step ends at striking distance, not past it: with radius
        // 0.5, a gap of 0.52 and a step of 0.02 s, the cap is 1 unit a second instead of
        // fightSpeed's 2.
        rigid->SetVelocity(dir * std::min(fightSpeed, (dist - radius) / Time::fixedDeltaTime));
        return;
    }
    Move();
}

void PlayerController::Move() {
    const bool stick = joystick && joystick->gameObject()->activeInHierarchy();
    if (!IsActive || _dead || !stick) {
        // A skipped step stops the body: nothing else would, and it would slide on.
        if (rigid) rigid->SetVelocity(Vec3::zero);
        IsMoving = false;
        if (animator) animator->SetBool("IsRunNormal", false);
        return;
    }
    MoveDirection = Vector3(joystick->Horizontal(), 0, joystick->Vertical());
    if (rigid) rigid->SetVelocity(MoveDirection * moveSpeed * Time::fixedDeltaTime);
    const bool moving = glm::dot(MoveDirection, MoveDirection) > kStill;
    const RectTransform* handle = joystick->handle.get();
    // A hidden handle makes the player count as not moving and stops the run animation, though the
    // velocity above still follows the stick.
    IsMoving = moving && (!handle || handle->gameObject()->activeInHierarchy());
    // A released stick has no direction: the player keeps the facing it had.
    if (moving)
        transform()->SetRotation(Quat::Slerp(transform()->rotation(), Quat::LookRotation(MoveDirection),
                                             std::clamp(Time::fixedDeltaTime * moveSpeed, 0.0f, 1.0f)));
    if (animator) animator->SetBool("IsRunNormal", IsMoving);
}

void PlayerController::Fight(Transform* target) {
    if (_dead) return;
    isAutoMove = true;
    _fightTarget = target;
    if (animator) animator->SetBool("IsRunNormal", true);
}

void PlayerController::TakeHit() {
    if (_dead) return;
    if (IsImmortal) {
        // A fight survived: the stick steers again.
        isAutoMove = false;
        _fightTarget.reset();
        return;
    }
    Die();
}

void PlayerController::Die() {
    if (_dead) return;
    _dead = true;
    IsActive = false;
    isAutoMove = false;
    _fightTarget.reset();
    IsMoving = false;
    if (Detector) Detector->IsActive = false;
    if (rigid) rigid->SetVelocity(Vec3::zero);
    if (colBody) colBody->SetEnabled(false);
    if (animator) animator->SetEnabled(false);
    if (ragdollControl) {
        ragdollControl->ActiveRagdoll(true);
        ragdollControl->AddForce(-deathPush * transform()->forward());
    }
    if (characterSkin) characterSkin->ToGrayMaterial();
    if (StaffManager* manager = StaffManager::I()) manager->DieAllStaffs();
    Game12Controller* game = Game12Controller::I();
    if (game) game->StopCountDown();
    // The loss waits 0.8 s after the fall. The controller is looked up again when the delay ends,
    // so no pointer to it is held meanwhile.
    Invoke(
        [] {
            if (Game12Controller* g = Game12Controller::I()) g->ReportLoss();
        },
        0.8f);
}

void PlayerController::OnRevive() {
    _dead = false;
    isAutoMove = false;
    _fightTarget.reset();
    IsActive = true;
    if (Detector) Detector->IsActive = true;
    if (ragdollControl) ragdollControl->ActiveRagdoll(false);
    if (colBody) colBody->SetEnabled(true);
    if (animator) {
        animator->SetEnabled(true);
        animator->SetTrigger("Idle");
        animator->SetBool("IsRunNormal", false);
    }
    if (characterSkin) {
        characterSkin->ToDefaultMaterial();
        if (DataManager* dm = DataManager::I()) characterSkin->Equip(dm->GameData.IDSkinPlayerSelected);
    }
    IsImmortal = true;
    // A second revive must drop the earlier timer, or that would end the new spell early: revived
    // again after 0.6 s of a 1 s spell, the player would be protected for only 0.4 s more.
    if (_immortalEnd) CancelInvoke(_immortalEnd);
    _immortalEnd = Invoke(
        [this] {
            IsImmortal = false;
            // The timer has run, so its handle is emptied and the next revive does not try to
            // cancel it.
            _immortalEnd = {};
        },
        immortalSeconds);
}

void PlayerController::OnGameWin() {
    if (!gameObject()->activeSelf()) return;
    transform()->SetEulerAngles({0, -180, 0});
    if (animator) animator->SetTrigger("Victory");
}

}  // namespace Game12
