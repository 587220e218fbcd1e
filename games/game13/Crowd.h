// The crowd: the steering read from the stick, the manager of the crowd's members, and each member with
// its recruiting, ground probe, hazards, jumps and its fights.
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "games/common/SceneInstance.h"
#include "games/game13/Road.h"

#include <vector>

class Animator;
class BloodPS;
class CharacterSkin;
class Joystick;
class Transform;

namespace Game13 {

class EnemyFightForward;
class Harmful;
class JumpArea;
class Member;
class MemberFighting;

/// Steering: the crowd runs while a finger is held and turns with the stick's horizontal axis.
class PlayerController : public SceneSingleton<PlayerController> {
public:
    Joystick* joystick = nullptr;
    /// Units a second.
    float speedForward = 6;
    /// Degrees of heading at full deflection.
    float maxAngleRotate = 60;
    /// The road's left and right edge in world x.
    Vector2 LimitHorizontal{-3, 3};
    /// Seconds of protection a revive gives outside the final fight.
    float reviveImmortalSeconds = 1;

    bool IsActive = false;
    /// Steering is suspended while the final fight places the members (for the rest of the level).
    bool ManualMove = false;
    bool IsImmortal() const { return _immortalFor > 0; }

    float SpeedForward() const { return speedForward; }
    /// A finger (the primary pointer) is held on the screen.
    static bool isTouching();

    void Active() { IsActive = true; }
    void Die() { IsActive = false; }
    /// The revive: steering on, and outside the final fight the crowd is immortal for a second.
    void OnRevive();

protected:
    void Update() override;

private:
    float _immortalFor = 0;
};

/// The crowd and the runners waiting to join it.
class MembersManager : public SceneSingleton<MembersManager> {
public:
    Member* startMember = nullptr;
    float centerZone = 1.6f;
    Transform* CenterPoint = nullptr;
    /// Members made at load, hidden, handed out by `SpawnMembersAround` in order.
    std::vector<Member*> spawnPool;
    /// Everything that harms a member on contact, and the pads that throw one.
    std::vector<Harmful*> harmful;
    std::vector<JumpArea*> jumpAreas;
    /// Blood bursts made at load, shown in turn where a member, guard or defender falls.
    std::vector<BloodPS*> bloods;
    void Bleed(const Vector3& at);

    const std::vector<Member*>& AllMembersInScene() const { return allMembersScene; }
    const std::vector<Member*>& Members() const { return myMembers; }
    const std::vector<MemberFighting*>& ListFighting() const { return myFightings; }
    bool FakeFightMembers() const { return fakeLastFight; }

    void RegistPrepareMembers(Member* member);
    void AddMember(Member* member);
    void RemoveMember(Member* member);
    /// The most recently joined member, out of the crowd; the last fighter once the crowd is empty.
    MemberFighting* TakeMemberToFight();
    /// `amount` members from the pool round the crowd's centre (the final road's line during the fight).
    void SpawnMembersAround(int amount);
    void MoveMyMembers(const Vector3& direction);
    bool IsCollideLimit(const Vector3& direction) const;
    /// Unit vector from the member to the centre when it is at least `centerZone` away, else zero.
    Vector3 GetDirectionMemberToCenter(const Member& member) const;
    /// The crowd is empty: the loss, once until a member joins again.
    void CheckOutOfMember();
    /// The members' fight animations start.
    void StartFakeFight();
    /// Sends one fighter a frame to a place round `center`.
    void MoveAllMembersToFight(const Vector3& center, float radiusRnd);
    bool AllMemberReadyForLastFight() const;
    /// Every member sent to the last fight has been sent.
    bool AllSentToFight() const { return _sendIndex < 0; }
    /// Members the pool could not give.
    int spawnsMissed() const { return _spawnsMissed; }

    /// The revive: `reviveAmount` members where the crowd died, then the final fight's revive step.
    void OnRevive();
    int reviveAmount = 5;
    /// The granted revive's handler, dropped with the manager.
    Connection reviveLink;
    /// Whether a loss was reported since the crowd last had a member.
    bool lossReported() const { return _lossReported; }

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<Member*> allMembersScene;
    /// Spawned members still hidden for their first 0.2 s (their objects are off, so the manager counts).
    std::vector<Member*> _appearing;
    std::vector<Member*> myMembers;
    std::vector<MemberFighting*> myFightings;
    Member* memberRightEdge = nullptr;
    Member* memberLeftEdge = nullptr;
    bool fakeLastFight = false;
    bool _lossReported = false;
    size_t _nextSpawn = 0;
    size_t _nextBlood = 0;
    int _spawnsMissed = 0;
    /// The fighter sent next to the last fight (-1: none pending), its anchor and spread.
    int _sendIndex = -1;
    Vector3 _sendCenter{0, 0, 0};
    float _sendRadius = 0;
};

/// A runner, waiting on the road or in the crowd.
class Member : public Component {
public:
    Animator* animator = nullptr;
    CharacterSkin* skin = nullptr;
    MemberFighting* fightingCpt = nullptr;
    float radius = 0.5f;
    float gravity = 20;
    float detectorRadius = 1.5f;
    Vector3 groundCenter{0, 0.3f, 0};
    float groundDetectDistance = 0.5f;
    uint32_t groundMask = 1;

    bool IsPrepare = true;
    bool IsFound = false;
    bool isFight = false;
    bool IsGrounded = true;
    float velocityUp = 0;
    bool detectorActive = false;
    bool IsImmortal() const { return _hiddenFor > 0; }
    bool dead() const { return _dead; }
    float Radius() const { return radius; }

    /// Hidden and immortal for 0.2 s unless `showNow` (the final fight).
    void SetMemberByRevive(bool showNow);
    void Move(const Vector3& direction, float speed);
    void Jump(float force);
    void FightForward(EnemyFightForward* enemy);
    void TakeHit();
    void Active();
    void Die();

protected:
    void Start() override;
    void Update() override;

private:
    void CheckGround();
    void CheckHazards();
    void Recruit();
    void RunFight();

    friend class MembersManager;
    bool _dead = false;
    float _hiddenFor = 0;
    float _deathYaw = 0;
    float _groundY = 0;
    Connection _fightLink;
    float _skinIn = -1;
    float _fallT = -1;
    const JumpArea* _pad = nullptr;
    EnemyFightForward* _guard = nullptr;
    float _kickIn = -1;
};

/// The fighting part of a member: the kick at a guard and its place in the final fight.
class MemberFighting : public Component {
public:
    Member* member = nullptr;
    Animator* animator = nullptr;
    Event<EnemyFightForward*> OnFightForward;
    /// Its fight animation, played again every `loop.period` seconds while on.
    FightLoop loop;

    bool IsReadyLastFight = false;
    bool IsDied = false;
    bool fighting() const { return loop.on; }
    Transform* Body() const;

    void FightFoward(EnemyFightForward* enemy) { OnFightForward.Invoke(enemy); }
    void GoToLastFight(const Vector3& position, const Vector3& faceTowards);
    void PlayRandomFight();
    void StopFight() { loop.Stop(); }
    void Die();
    /// The win: the loop stops and the living turn to the camera and cheer.
    void OnGameWin();

protected:
    void Update() override;

private:
    PlaceWalk _walk;
};

}  // namespace Game13
