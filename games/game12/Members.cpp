// Recruiting, following, fighting and falling of the group's members.
#include "games/game12/Members.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/effects/RagdollControl.h"
#include "games/common/Feedback.h"
#include "games/game12/PlayerController.h"
#include "ui/skins/CharacterSkin.h"

#include <algorithm>

namespace Game12 {

namespace {
/// Squared length under which a velocity counts as none.
constexpr float kStill = 1e-10f;

// Drops the height, so ranges are measured on the ground and facings built from the result do not
// tilt.
Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

template <class T>
void Erase(std::vector<T*>& list, const T* item) {
    // Keeps the order of the rest; an item that is not in the list changes nothing.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

// --- MemberBody ---------------------------------------------------------------------------------------

Transform* MemberBody::Body() const {
    return transform();
}

void MemberBody::Fight(Transform* target) {
    // StaffCpt decides who acts: set, it is a staff member; null, it is the player, reached
    // through the singleton.
    if (StaffCpt) {
        StaffCpt->Fight(target);
    } else if (PlayerController* p = PlayerController::I()) {
        p->Fight(target);
    }
}

void MemberBody::TakeHit() {
    if (StaffCpt) {
        StaffCpt->TakeHit();
    } else if (PlayerController* p = PlayerController::I()) {
        p->TakeHit();
    }
}

bool MemberBody::Alive() const {
    if (StaffCpt) return !StaffCpt->dead();
    const PlayerController* p = PlayerController::I();
    return p && !p->dead();
}

// --- StaffDetector -------------------------------------------------------------------------------------

void StaffDetector::Update() {
    if (IsActive) TryDetectNewMember();
}

bool StaffDetector::StaffInZone(const Staff& staff) const {
    const Vector3 gap = Flat(staff.transform()->position() - transform()->position());
    // Compares squares to spare the root: a radius of 1.5 accepts a squared gap up to 2.25.
    return glm::dot(gap, gap) <= radius * radius;
}

void StaffDetector::TryDetectNewMember() {
    if (!manager) return;
    for (Staff* staff : manager->AllStaffsInScene()) {
        // A recruit's own detector would find itself at distance 0, hence the check on the object.
        if (staff->IsFound || staff->dead() || staff->gameObject() == gameObject()) continue;
        if (!StaffInZone(*staff)) continue;
        // Adds to _myStaffs and _members but not to the list being walked, so the loop stays
        // valid.
        manager->AddStaff(staff);
        staff->IsFound = true;
    }
}

// --- Staff -----------------------------------------------------------------------------------------------

void Staff::Start() {
    if (_registered) return;
    _registered = true;
    if (manager) manager->RegistPrepare(this);
}

bool Staff::isMoving() const {
    if (!rigid) return false;
    const Vector3 v = rigid->velocity();
    return glm::dot(v, v) >= kStill;
}

// The length of `direction` scales the speed. Steering back passes the whole gap, so stragglers
// hurry: 2 units behind at moveSpeed 280 gives 2 x 280 x 0.02 x 2 = 22.4 units a second.
void Staff::Move(const Vector3& direction, bool isBackToManager) {
    if (_dead || isFight) return;
    const float factor = isBackToManager ? 2.0f : 1.0f;
    // Off while catching up, so a wall or another member cannot hold the straggler back; the next
    // normal step turns it on again.
    if (bodyCollider) bodyCollider->SetEnabled(!isBackToManager);
    if (rigid) rigid->SetVelocity(direction * moveSpeed * Time::fixedDeltaTime * factor);
    // A zero direction has no facing of its own: the member keeps the one it had.
    if (glm::dot(direction, direction) > kStill) transform()->SetRotation(Quat::LookRotation(direction));
    if (_animator) _animator->SetBool("IsRunNormal", glm::dot(direction, direction) > kStill);
}

void Staff::SpeedUp(float percent) {
    moveSpeed *= 1 + percent;
}

void Staff::Fight(Transform* target) {
    if (_dead) return;
    if (bodyCollider) {
        bodyCollider->SetEnabled(true);
        bodyCollider->SetTrigger(true);
    }
    // From here Move returns early, so the manager no longer steers this member and FixedUpdate
    // drives it to the target.
    isFight = true;
    _fightTarget = target;
    if (_animator) _animator->SetBool("IsRunNormal", true);
}

void Staff::FixedUpdate() {
    if (_dead || !isFight) return;
    Transform* target = _fightTarget.get();
    // Also the state after the strike, which clears the target, so the attack is triggered once.
    if (!target) return;
    const Vector3 gap = Flat(target->position() - transform()->position());
    const float dist = glm::length(gap);
    if (dist <= radius) {
        if (rigid) rigid->SetVelocity(Vec3::zero);
        if (_fightTarget) {
            if (_animator) {
                _animator->SetBool("IsRunNormal", false);
                _animator->SetTrigger("AttackKnife");
            }
            _fightTarget.reset();
        }
        return;
    }
    // dist is above radius here, so for a radius of zero or more the division is sound. The speed
    // below is capped by the distance left: at 0.52 with radius 0.5 and a step of 0.02 it is 1,
    // not 2, and the step ends at striking distance.
    const Vector3 dir = gap / dist;
    transform()->SetRotation(Quat::LookRotation(dir));
    // Never past the guard in one step.
    if (rigid) rigid->SetVelocity(dir * std::min(fightSpeed, (dist - radius) / Time::fixedDeltaTime));
}

// Undoes the waiting state: the body becomes solid and the detector starts, so recruits recruit in
// turn.
void Staff::Active() {
    IsFound = true;
    if (bodyCollider) {
        bodyCollider->SetEnabled(true);
        bodyCollider->SetTrigger(false);
    }
    if (Detector) Detector->IsActive = true;
}

void Staff::Die() {
    if (_dead) return;
    // Set first, so a second hit in the same frame returns above and the fall happens once.
    _dead = true;
    isFight = false;
    _fightTarget.reset();
    if (Detector) Detector->IsActive = false;
    if (rigid) rigid->SetVelocity(Vec3::zero);
    // Stopped before the ragdoll starts, or the animation would go on posing the bones that
    // physics now moves.
    if (_animator) _animator->SetEnabled(false);
    if (bodyCollider) bodyCollider->SetEnabled(false);
    if (ragdollControl) {
        ragdollControl->ActiveRagdoll(true);
        ragdollControl->AddForce(-deathPush * transform()->forward());
    }
    if (characterSkin) characterSkin->ToGrayMaterial();
    // DieAllStaffs relies on this removal: its loop ends only because each death shortens
    // _myStaffs.
    if (manager) manager->RemoveStaff(this);
}

// --- StaffManager ----------------------------------------------------------------------------------------

void StaffManager::Start() {
    // The player is a member too; the hazards test only this list.
    if (_members.empty() && playerController && playerController->memberBody)
        _members.push_back(playerController->memberBody);
}

void StaffManager::Reserve(size_t staffCount) {
    _allStaffsInScene.reserve(staffCount);
    _myStaffs.reserve(staffCount);
    // One more than the staff, for the player.
    _members.reserve(staffCount + 1);
    _taken.reserve(staffCount);
}

void StaffManager::RegistPrepare(Staff* staff) {
    if (std::find(_allStaffsInScene.begin(), _allStaffsInScene.end(), staff) == _allStaffsInScene.end())
        _allStaffsInScene.push_back(staff);
    // Registering means waiting: not found, and not recruiting others until AddStaff.
    staff->IsFound = false;
    if (staff->Detector) staff->Detector->IsActive = false;
}

void StaffManager::AddStaff(Staff* staff) {
    if (!staff || staff->dead()) return;
    // A second call for the same member stops here, so the boost below is not applied twice.
    if (std::find(_myStaffs.begin(), _myStaffs.end(), staff) != _myStaffs.end()) return;
    _myStaffs.push_back(staff);
    if (staff->MemberCpt) _members.push_back(staff->MemberCpt);
    if (staff->characterSkin) staff->characterSkin->ToDefaultMaterial();
    // With a boost of 0.15 a moveSpeed of 280 becomes 322; without one it is multiplied by 1.
    staff->SpeedUp(PercentSpeedBoost);
    staff->Active();
    Feedback::Sfx(CategorySound::Fx_GetHeart);
}

void StaffManager::RemoveStaff(Staff* staff) {
    Erase(_myStaffs, staff);
    if (staff) Erase(_members, staff->MemberCpt);
}

// All or nothing: asking for 3 of 2 leaves the group as it is, `out` empty and listeners told 0.
// On success the latest recruits go first, and listeners get the number of members left, the
// player included if listed.
bool StaffManager::TakeStaffs(int amount, std::vector<Staff*>& out) {
    out.clear();
    if (amount < 0 || static_cast<int>(_myStaffs.size()) < amount) {
        OnTakeMember.Invoke(0);
        return false;
    }
    for (int k = 0; k < amount; ++k) {
        Staff* staff = _myStaffs.back();
        _myStaffs.pop_back();
        Erase(_members, staff->MemberCpt);
        out.push_back(staff);
    }
    OnTakeMember.Invoke(static_cast<int>(_members.size()));
    return true;
}

Staff* StaffManager::TakeStaff() {
    return TakeStaffs(1, _taken) ? _taken.front() : nullptr;
}

void StaffManager::FixedUpdate() {
    if (playerController && playerController->IsActive && !playerController->dead()) MoveMyStaffs();
}

void StaffManager::MoveMyStaffs() {
    const Vector3 centre = transform()->position();
    const Vector3 along = playerController ? playerController->MoveDirection : Vec3::zero;
    for (Staff* staff : _myStaffs) {
        const Vector3 gap = Flat(centre - staff->transform()->position());
        // Beyond the body radius plus 1, 1.5 units by default, a member heads for the centre;
        // nearer, it copies the player's direction, so the group moves side by side instead of
        // crowding onto one point.
        if (glm::length(gap) > staff->radius + 1)
            staff->Move(gap, true);
        else
            staff->Move(along, false);
    }
}

void StaffManager::DieAllStaffs() {
    // Each death takes the staff member out of the list.
    while (!_myStaffs.empty())
        _myStaffs.back()->Die();
}

}  // namespace Game12
