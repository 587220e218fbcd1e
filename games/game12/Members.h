// The group the player leads: what every member carries (its body and its detector), the staff members
// who wait to be recruited and then follow, and the manager of the group on the player's character.
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "games/common/SceneInstance.h"

#include <vector>

class Animator;
class CharacterSkin;
class Collider;
class RagdollControl;
class Rigidbody;
class Transform;

namespace Game12 {

class PlayerController;
class Staff;
class StaffManager;

/// On every member, the player and each staff member alike: the entry points of a fight and of a hit.
class MemberBody : public Component {
public:
    /// True on the player (set in the scene).
    bool IsMainPlayer = false;
    /// The staff member, none on the player.
    Staff* StaffCpt = nullptr;

    Transform* Body() const;
    /// The member runs at the guard whose body is `target`.
    void Fight(Transform* target);
    /// A staff member dies; the player dies unless immortal (a fight it survives ends there).
    void TakeHit();
    /// Neither dead nor out of play.
    bool Alive() const;
};

/// Recruits the staff members that come near its character, every frame while active.
class StaffDetector : public Component {
public:
    /// World units on the ground.
    float radius = 1.5f;
    bool IsActive = false;
    StaffManager* manager = nullptr;

    /// Adds every staff member not yet found, not this character, within `radius`.
    void TryDetectNewMember();
    bool StaffInZone(const Staff& staff) const;

protected:
    void Update() override;
};

/// A staff member: grey and still until a member comes near, then one of the group.
class Staff : public Component {
public:
    Rigidbody* rigid = nullptr;
    Collider* bodyCollider = nullptr;
    Animator* _animator = nullptr;
    RagdollControl* ragdollControl = nullptr;
    CharacterSkin* characterSkin = nullptr;
    StaffDetector* Detector = nullptr;
    MemberBody* MemberCpt = nullptr;
    StaffManager* manager = nullptr;

    /// Velocity = direction x moveSpeed x physics step.
    float moveSpeed = 500;
    /// Striking distance, world units.
    float radius = 0.5f;
    /// Units a second of its run at a guard.
    float fightSpeed = 2;
    float deathPush = 200;

    bool IsFound = false;
    bool isFight = false;

    /// Velocity from `direction` (not normalised: farther goes faster); twice as fast and passing through
    /// whatever is in the way when going back to the manager. A zero direction keeps its facing.
    void Move(const Vector3& direction, bool isBackToManager);
    void SpeedUp(float percent);
    void Fight(Transform* target);
    /// Joins the group: solid, and its detector recruits others.
    void Active();
    /// Falls once; a dead member recruits nobody and leaves the group.
    void Die();
    void TakeHit() { Die(); }
    bool dead() const { return _dead; }
    bool isMoving() const;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    Ref<Transform> _fightTarget;
    bool _dead = false;
    bool _registered = false;
};

/// The group, on the player's character: every staff member of the scene, the recruits in the order they
/// came, and the members (the player first, then the recruits).
class StaffManager : public SceneSingleton<StaffManager> {
public:
    Rigidbody* rigid = nullptr;
    PlayerController* playerController = nullptr;
    /// Speed bonus (fraction) given to later recruits.
    float PercentSpeedBoost = 0;
    /// The members left after one was taken.
    Event<int> OnTakeMember;

    const std::vector<Staff*>& AllStaffsInScene() const { return _allStaffsInScene; }
    const std::vector<Staff*>& StaffsCollected() const { return _myStaffs; }
    const std::vector<MemberBody*>& Members() const { return _members; }

    void AddStaff(Staff* staff);
    void RegistPrepare(Staff* staff);
    void RemoveStaff(Staff* staff);
    /// The `amount` most recent recruits, out of the group; none (and 0 raised) when there are fewer.
    bool TakeStaffs(int amount, std::vector<Staff*>& out);
    Staff* TakeStaff();
    void MoveMyStaffs();
    void DieAllStaffs();
    /// Room for every staff member of the scene, so recruiting allocates nothing.
    void Reserve(size_t staffCount);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    std::vector<Staff*> _allStaffsInScene;
    std::vector<Staff*> _myStaffs;
    std::vector<MemberBody*> _members;
    std::vector<Staff*> _taken;
};

}  // namespace Game12
