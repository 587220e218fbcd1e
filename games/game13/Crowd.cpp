// The crowd's steering, its members' movement, recruiting, hazards, jumps and fights.
#include "games/game13/Crowd.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Joystick.h"
#include "gameplay/effects/BloodPS.h"
#include "games/common/Feedback.h"
#include "games/common/MiniGameControl.h"
#include "games/game13/FinalRoad.h"
#include "games/game13/Game13Controller.h"
#include "games/game13/Road.h"
#include "ui/skins/CharacterSkin.h"

#include <algorithm>
#include <cmath>

namespace Game13 {

namespace {

// Moves a crowd of runners together and settles what happens to each of them. PlayerController
// turns the stick into a direction, MembersManager passes it to each member's Move, and each
// Member checks ground, fights, hazards and nearby runners in its own Update. AddMember and
// RemoveMember change the member and fighter lists together, and the members' average position
// becomes CenterPoint, towards which Move draws stragglers. A death goes from Member::Die to the
// manager, which reports the loss when the crowd is empty. For the last fight ManualMove stops the
// steering and the fighters walk to their places.
bool InLastFight() {
    const Game13Controller* c = Game13Controller::I();
    return c && c->IsInLastFight;
}

bool PlayerImmortal() {
    const PlayerController* p = PlayerController::I();
    return p && p->IsImmortal();
}

/// Turns `body` to face `direction` on the ground plane (nothing for a zero direction).
void Face(Transform& body, Vector3 direction) {
    direction.y = 0;
    // The limit is on the squared length, so anything shorter than 0.0001 leaves the facing alone;
    // a zero vector has no direction to look along.
    if (Vec3::SqrMagnitude(direction) < 1e-8f) return;
    body.SetRotation(Quat::LookRotation(Vec3::Normalized(direction)));
}

/// Turns `body` towards `direction` by the fraction `t` of the gap.
void TurnTowards(Transform& body, Vector3 direction, float t) {
    direction.y = 0;
    if (Vec3::SqrMagnitude(direction) < 1e-8f) return;
    // The clamp keeps a long frame from turning past the goal: a rate of 2 over a 0.6 s frame
    // gives 1.2, which is cut to 1, the full turn.
    body.SetRotation(Quat::Slerp(body.rotation(), Quat::LookRotation(Vec3::Normalized(direction)),
                                 std::clamp(t, 0.0f, 1.0f)));
}

}  // namespace

// ---- steering

bool PlayerController::isTouching() {
    return Input::touchCount() > 0 || Input::GetMouseButton(0);
}

void PlayerController::OnRevive() {
    IsActive = true;
    // A revive during the last fight starts no immortality timer.
    if (!InLastFight()) _immortalFor = reviveImmortalSeconds;
}

void PlayerController::Update() {
    // The timer runs down before the early return below, so protection also expires while steering
    // is off.
    if (_immortalFor > 0) _immortalFor = std::max(0.0f, _immortalFor - Time::deltaTime);
    if (!IsActive || ManualMove) return;
    const float h = joystick ? std::clamp(joystick->Horizontal(), -1.0f, 1.0f) : 0.0f;
    const float a = glm::radians(h * maxAngleRotate);
    // The vector has length 1 at any angle, so steering sideways does not speed the crowd up. A
    // centred stick gives (0, 0, 1), straight along the road; an angle of 30 degrees gives about
    // (0.5, 0, 0.87).
    if (MembersManager* m = MembersManager::I()) m->MoveMyMembers({std::sin(a), 0, std::cos(a)});
}

// ---- the crowd

void MembersManager::Start() {
    // Every runner of the road, spawned member and fighter fits without growing a list mid-play.
    const size_t capacity = allMembersScene.capacity() + spawnPool.size() + 64;
    myMembers.reserve(capacity);
    myFightings.reserve(capacity);
    _appearing.reserve(spawnPool.size() + 1);
    // Each burst is shown once far under the road while the level loads, so a fall mid-play makes nothing.
    for (BloodPS* b : bloods)
        if (b) b->Show(Vector3{0, -50, 0}, 0);
    if (startMember) {
        // Must be cleared before AddMember, because Active starts the timer for the player's skin
        // only on a member that is not IsPrepare.
        startMember->IsPrepare = false;
        AddMember(startMember);
    }
}

// Puts a runner on the list as one still to be found. Its detector stays off, so it recruits
// nobody until AddMember activates it.
void MembersManager::RegistPrepareMembers(Member* member) {
    if (!member) return;
    allMembersScene.push_back(member);
    member->IsFound = false;
    member->detectorActive = false;
}

void MembersManager::AddMember(Member* member) {
    if (!member || member->dead()) return;
    // A member already in the crowd is left as it is. Without this test, one that wins a fight and
    // is added again would be listed twice and moved twice a frame.
    if (std::find(myMembers.begin(), myMembers.end(), member) != myMembers.end()) return;
    myMembers.push_back(member);
    if (member->fightingCpt) myFightings.push_back(member->fightingCpt);
    if (member->skin) member->skin->ToDefaultMaterial();
    member->Active();
    _lossReported = false;
    Feedback::Sfx(CategorySound::Fx_GetHeart);
}

// Takes the member and its fighter out of both lists. One that is not listed changes nothing, so
// Die can call this for a fighter already taken out of the crowd.
void MembersManager::RemoveMember(Member* member) {
    myMembers.erase(std::remove(myMembers.begin(), myMembers.end(), member), myMembers.end());
    if (member && member->fightingCpt)
        myFightings.erase(std::remove(myFightings.begin(), myFightings.end(), member->fightingCpt),
                          myFightings.end());
}

// Hands over the newest member's fighter and takes that member out of the crowd: from A, B, C it
// returns C's and leaves A and B. Fighters still listed after the crowd has emptied are used up
// from the back. The result is null when no fighter is listed or the member taken has none, so
// callers must check it.
MemberFighting* MembersManager::TakeMemberToFight() {
    if (myFightings.empty()) return nullptr;
    if (myMembers.empty()) {
        MemberFighting* last = myFightings.back();
        myFightings.pop_back();
        return last;
    }
    Member* last = myMembers.back();
    RemoveMember(last);
    return last->fightingCpt;
}

void MembersManager::SpawnMembersAround(int amount) {
    const bool lastFight = InLastFight();
    const FinalRoad* road = FinalRoad::I();
    // In the last fight newcomers gather at the road's line, if there is one; otherwise they
    // appear at the crowd's centre.
    const Transform* anchor = lastFight && road && road->line ? road->line : CenterPoint;
    if (!anchor) return;
    const Vector3 a = anchor->position();
    const Vector3 f = anchor->forward();
    for (int k = 0; k < amount; ++k) {
        // The index only moves forward here, so a spare is handed out once and the fallen are not
        // reused. With 3 spares left and an amount of 5, three join and two are counted as missed;
        // only the first miss is logged.
        if (_nextSpawn >= spawnPool.size()) {
            if (_spawnsMissed++ == 0)
                Debug::LogWarning("Runaway: all {} spare members are in play; no more join", spawnPool.size());
            continue;
        }
        Member* m = spawnPool[_nextSpawn++];
        const Vector3 r = Random::insideUnitSphere();
        // The spot lies within 1.5 units of a point one unit ahead of the anchor, on the ground at
        // height 0.
        m->transform()->SetPosition({a.x + f.x + 1.5f * r.x, 0, a.z + f.z + 1.5f * r.z});
        m->transform()->SetRotation(Quat::identity);
        if (myMembers.empty() && m->skin) m->skin->SetIsSkinPlayer(true);
        m->SetMemberByRevive(lastFight);
        // Outside the last fight the newcomer starts switched off, and this list lets the
        // manager's Update count its delay and switch it on.
        if (!lastFight) _appearing.push_back(m);
        // This and the skin test above must read the list before AddMember fills it: only the
        // first newcomer of an empty crowd takes the player's look.
        m->IsPrepare = !myMembers.empty();
        AddMember(m);
    }
}

void MembersManager::MoveMyMembers(const Vector3& direction) {
    const PlayerController* p = PlayerController::I();
    if (!p || p->ManualMove) return;
    for (Member* m : myMembers)
        m->Move(direction, p->SpeedForward());
}

// Tells whether the outermost member on the side being steered to has its body at the limit. With
// a right limit of 4, a member at x 3.6 with radius 0.5 reaches 4.1, so the answer is true. Move
// then holds x for the whole crowd, which keeps its shape at the edge.
bool MembersManager::IsCollideLimit(const Vector3& direction) const {
    const PlayerController* p = PlayerController::I();
    if (!p) return false;
    if (direction.x > 0)
        return memberRightEdge && memberRightEdge->transform()->position().x + memberRightEdge->Radius() >=
                                      p->LimitHorizontal.y;
    return memberLeftEdge &&
           memberLeftEdge->transform()->position().x - memberLeftEdge->Radius() <= p->LimitHorizontal.x;
}

Vector3 MembersManager::GetDirectionMemberToCenter(const Member& member) const {
    if (!CenterPoint) return {0, 0, 0};
    Vector3 to = CenterPoint->position() - member.transform()->position();
    to.y = 0;
    // Inside centerZone there is no pull, so members keep their spacing instead of all closing in
    // on one point.
    if (Vec3::Magnitude(to) < centerZone) return {0, 0, 0};
    return Vec3::Normalized(to);
}

void MembersManager::CheckOutOfMember() {
    // A fighter taken out of the crowd may die after the crowd emptied and the loss was reported: that
    // is not a second loss. A member joining again (a revive) clears it.
    if (!myMembers.empty() || _lossReported) return;
    _lossReported = true;
    if (PlayerController* p = PlayerController::I()) p->Die();
    MiniGameControl::ReportSceneLoss();
}

void MembersManager::Bleed(const Vector3& at) {
    if (bloods.empty()) return;
    // The bursts are used in turn: with 4 of them, the fifth death shows the first one again. An
    // empty list must return earlier, since the remainder by zero is undefined.
    BloodPS* b = bloods[_nextBlood++ % bloods.size()];
    if (b) b->Show(at + Vector3{0, 1, 0}, 0);
}

void MembersManager::StartFakeFight() {
    fakeLastFight = true;
    for (MemberFighting* f : myFightings)
        f->PlayRandomFight();
}

// Only stores the order and stops the steering; Update then sends one fighter a frame, so 20
// fighters take 20 frames to set off.
void MembersManager::MoveAllMembersToFight(const Vector3& center, float radiusRnd) {
    if (PlayerController* p = PlayerController::I()) p->ManualMove = true;
    _sendCenter = center;
    _sendRadius = radiusRnd;
    _sendIndex = 0;
}

bool MembersManager::AllMemberReadyForLastFight() const {
    // While fighters are still being sent, some have not had their ready flag reset by
    // GoToLastFight, so the flags cannot be relied on yet.
    if (_sendIndex >= 0) return false;
    for (const MemberFighting* f : myFightings)
        if (!f->IsReadyLastFight) return false;
    return true;
}

void MembersManager::OnRevive() {
    SpawnMembersAround(reviveAmount);
    if (FinalRoad* road = FinalRoad::I()) road->OnRevive();
}

void MembersManager::Update() {
    for (size_t k = 0; k < _appearing.size();) {
        Member* m = _appearing[k];
        // The manager counts this down because a member that is switched off gets no Update of its
        // own.
        m->_hiddenFor -= Time::deltaTime;
        if (m->_hiddenFor > 0) {
            ++k;
            continue;
        }
        m->_hiddenFor = 0;
        m->gameObject()->SetActive(true);
        // Erasing moves the next entry into slot k, so k is not advanced; doing both would skip
        // that entry for a frame.
        _appearing.erase(_appearing.begin() + static_cast<std::ptrdiff_t>(k));
    }
    if (_sendIndex >= 0) {
        if (static_cast<size_t>(_sendIndex) < myFightings.size()) {
            const Vector3 r = Random::insideUnitSphere();
            const FinalRoad* road = FinalRoad::I();
            const Vector3 face = road && road->pointJanitors ? road->pointJanitors->position() : _sendCenter;
            myFightings[static_cast<size_t>(_sendIndex++)]->GoToLastFight(
                {_sendCenter.x + r.x * _sendRadius, 0, _sendCenter.z + r.z * _sendRadius}, face);
        } else {
            _sendIndex = -1;
        }
    }
    const PlayerController* p = PlayerController::I();
    // An empty crowd must stop here: front() would have no element and the average would divide by
    // zero.
    if (!p || !p->IsActive || myMembers.empty() || !CenterPoint) return;
    memberLeftEdge = memberRightEdge = myMembers.front();
    Vector3 sum{0, 0, 0};
    for (Member* m : myMembers) {
        const Vector3 pos = m->transform()->position();
        sum += pos;
        if (pos.x < memberLeftEdge->transform()->position().x) memberLeftEdge = m;
        if (pos.x > memberRightEdge->transform()->position().x) memberRightEdge = m;
    }
    // The centre is the plain average, so members at x 1, 2 and 6 put it at 3. Move uses it for
    // the inward pull and for the limit on falling behind.
    CenterPoint->SetPosition(sum / static_cast<float>(myMembers.size()));
}

// ---- a member

void Member::Start() {
    if (fightingCpt) _fightLink = fightingCpt->OnFightForward.Connect([this](EnemyFightForward* e) { FightForward(e); });
}

void Member::SetMemberByRevive(bool showNow) {
    if (skin) skin->SetGrayOnStart(false);
    if (showNow) {
        gameObject()->SetActive(true);
        return;
    }
    gameObject()->SetActive(false);
    _hiddenFor = 0.2f;
}

void Member::Active() {
    IsFound = true;
    detectorActive = true;
    if (!IsPrepare) _skinIn = 0.1f;
}

// Works out the whole step in pos and writes it once at the end: forward run, pull to the centre,
// side limits, rear limit, then height.
void Member::Move(const Vector3& direction, float speed) {
    const MembersManager* manager = MembersManager::I();
    const PlayerController* p = PlayerController::I();
    if (!manager || !p || _dead) return;
    Transform& body = *transform();
    const Vector3 before = body.position();
    Vector3 pos = before;
    const float dt = Time::deltaTime;
    // The furthest back a member may be: with the centre at z 50 and a centerZone of 2 the limit
    // is 47, and one further behind is set there at once. Without a centre the limit is its own z,
    // so it cannot move back.
    const float zLimit = manager->CenterPoint ? manager->CenterPoint->position().z - manager->centerZone - 1 : pos.z;
    Face(body, direction);
    // Lifting the finger stops members on the ground, but one in the air keeps travelling so that
    // it finishes its jump.
    const bool advancing = PlayerController::isTouching() || !IsGrounded;
    if (animator) animator->SetBool("IsRunNormal", advancing);
    if (advancing) {
        pos += body.forward() * (speed * dt);
        // A member off to the side of the crowd closes in at half the crowd's speed.
        pos += manager->GetDirectionMemberToCenter(*this) * (0.5f * speed * dt);
    }
    if (manager->IsCollideLimit(direction))
        pos.x = before.x;
    else
        pos.x = std::clamp(pos.x, p->LimitHorizontal.x, p->LimitHorizontal.y);
    pos.z = std::max(pos.z, zLimit);
    const float v = velocityUp;
    if (IsGrounded) {
        velocityUp = 0;
        pos.y = _groundY;
    } else {
        // The height uses the speed from before gravity is taken off: at speed 10, gravity 20 and
        // a 0.02 s frame it rises 0.2, and the speed drops to 9.6 for the next frame.
        pos.y = before.y + v * dt;
        velocityUp -= gravity * dt;
    }
    if (animator) animator->SetBool("IsFalling", !IsGrounded);
    body.SetPosition(pos);
}

void Member::Jump(float force) {
    velocityUp = force;
    IsGrounded = false;
    Transform& body = *transform();
    // Applies one frame of rise at once; later frames are added by Move, from velocityUp.
    body.SetPosition(body.position() + Vector3{0, force * Time::deltaTime, 0});
}

void Member::FightForward(EnemyFightForward* enemy) {
    if (!enemy || _dead) return;
    isFight = true;
    _guard = enemy;
    // A negative value means the kick has not started, so RunFight begins by running at the guard.
    _kickIn = -1;
}

void Member::TakeHit() {
    // The dead are hit no more; a spawned member, or the crowd just revived, is not hit at all.
    if (_dead || IsImmortal() || PlayerImmortal()) return;
    Die();
}

void Member::Die() {
    if (_dead) return;
    _dead = true;
    if (animator) animator->SetEnabled(false);
    _deathYaw = transform()->eulerAngles().y;
    // Zero or more marks the member as falling; from then on Update only plays the fall and skips
    // everything else.
    _fallT = 0;
    if (skin) skin->ToGrayMaterial();
    detectorActive = false;
    isFight = false;
    if (fightingCpt) fightingCpt->StopFight();
    if (MembersManager* m = MembersManager::I()) {
        m->Bleed(transform()->position());
        m->RemoveMember(this);
        // Must follow RemoveMember: while the last member was still listed the crowd would not
        // look empty, and the loss would go unreported.
        m->CheckOutOfMember();
    }
}

void Member::CheckGround() {
    // Only a member in the air casts a ray. One that lands keeps the height of the hit, and Move
    // holds it there.
    if (IsGrounded) return;
    const Vector3 origin = transform()->position() + groundCenter;
    RaycastHit hit;
    if (Physics::Raycast(origin, Vec3::down, hit, groundDetectDistance, groundMask)) {
        IsGrounded = true;
        _groundY = hit.point.y;
    }
}

void Member::CheckHazards() {
    const MembersManager* manager = MembersManager::I();
    if (!manager) return;
    const Vector3 feet = transform()->position();
    for (const Harmful* h : manager->harmful)
        if (h->isActiveAndEnabled() && h->Touches(feet, radius)) {
            Feedback::Sfx(CategorySound::Fx_Death);
            TakeHit();
            // A protected member survives TakeHit and goes on to the next hazard; a dead one stops
            // here, so it cannot be thrown by a jump pad.
            if (_dead) return;
        }
    const JumpArea* inside = nullptr;
    for (const JumpArea* pad : manager->jumpAreas)
        if (pad->Contains(feet)) inside = pad;
    // A pad throws only on entry: _pad remembers the one the member stood on last frame, and
    // without it the jump would restart every frame inside the area. Where pads overlap, the last
    // one in the list counts.
    if (inside && inside != _pad) {
        Jump(inside->force);
        Feedback::Sfx(CategorySound::Fx_JumpBounc);
    }
    _pad = inside;
}

void Member::Recruit() {
    MembersManager* manager = MembersManager::I();
    if (!manager || !detectorActive) return;
    const Vector3 me = transform()->position();
    // Squared distances are compared to spare a root for each runner: a radius of 1.5 becomes
    // 2.25, and a runner exactly at the radius still joins.
    const float r2 = detectorRadius * detectorRadius;
    for (Member* runner : manager->AllMembersInScene()) {
        if (runner->IsFound || runner == this || runner->_dead) continue;
        if (Vec3::SqrMagnitude(runner->transform()->position() - me) <= r2) manager->AddMember(runner);
    }
}

// Plays the fight in two stages told apart by _kickIn: while it is negative the member runs at the
// guard, then a half-second countdown covers the kick, and the outcome is settled when it reaches
// zero.
void Member::RunFight() {
    if (!_guard) return;
    const PlayerController* p = PlayerController::I();
    Transform& body = *transform();
    const float dt = Time::deltaTime;
    if (_kickIn < 0) {
        Vector3 to = _guard->Body()->position() - body.position();
        to.y = 0;
        if (Vec3::Magnitude(to) > radius + 1) {
            const float speed = (p ? p->SpeedForward() : 6.0f) * 1.5f;
            // The step is never longer than the gap, so a long frame cannot carry the member past
            // the guard.
            body.SetPosition(body.position() + Vec3::Normalized(to) * std::min(speed * dt, Vec3::Magnitude(to)));
            TurnTowards(body, to, 2 * dt);
            if (animator) animator->SetBool("IsRunNormal", true);
            return;
        }
        if (animator) {
            animator->SetBool("IsRunNormal", false);
            animator->SetTrigger("AttackKick");
        }
        Feedback::Sfx(CategorySound::Fx_Fighting);
        _kickIn = 0.5f;
        return;
    }
    _kickIn -= dt;
    if (_kickIn > 0) return;
    // The guard is kept in a local because the field is cleared before the outcome; it is knocked
    // back whether the member lives or dies.
    EnemyFightForward* guard = _guard;
    _guard = nullptr;
    isFight = false;
    if (IsImmortal() || PlayerImmortal()) {
        // Protected, it wins the fight and runs on with the crowd.
        if (MembersManager* m = MembersManager::I()) m->AddMember(this);
    } else {
        Die();
    }
    guard->ReceiveKnockBack(500);
}

void Member::Update() {
    const float dt = Time::deltaTime;
    if (_fallT >= 0) {
        if (_fallT < 1) FallOver(*transform(), _fallT, _deathYaw);
        return;
    }
    if (_skinIn > 0) {
        _skinIn -= dt;
        if (_skinIn <= 0 && skin) skin->SetIsSkinPlayer(true);
    }
    CheckGround();
    if (isFight) RunFight();
    // _dead is tested again after each stage, because both the fight and the hazards can kill the
    // member within this frame.
    if (!_dead && IsFound) CheckHazards();
    if (!_dead) Recruit();
}

// ---- the fighting part

Transform* MemberFighting::Body() const {
    return transform();
}

void MemberFighting::GoToLastFight(const Vector3& position, const Vector3& faceTowards) {
    if (!gameObject()->activeSelf() || IsDied) return;
    // Lowered until the walk ends, so AllMemberReadyForLastFight waits for this fighter. A dead or
    // switched-off one returns above with its flag unchanged.
    IsReadyLastFight = false;
    _walk.Begin(*transform(), position, faceTowards);
    if (animator) animator->SetBool("IsRunNormal", true);
}

void MemberFighting::PlayRandomFight() {
    if (IsDied) return;
    loop.Start();
}

void MemberFighting::Die() {
    IsDied = true;
    loop.Stop();
    if (member && !member->IsImmortal()) member->Die();
}

void MemberFighting::OnGameWin() {
    // The loop stops for the fallen too, but only the living turn round and cheer.
    loop.Stop();
    if (IsDied) return;
    transform()->SetEulerAngles({0, -180, 0});
    if (animator) animator->SetTrigger("Victory");
}

void MemberFighting::Update() {
    const float dt = Time::deltaTime;
    // A true result marks the arrival: the run gives way to idling, and the raised flag lets the
    // last fight count this fighter as ready.
    if (_walk.Step(*transform(), 8.5f, 5 * dt, dt)) {
        if (animator) {
            animator->SetBool("IsRunNormal", false);
            animator->SetTrigger("Idle");
        }
        IsReadyLastFight = true;
    }
    if (!IsDied) loop.Step(animator, dt);
}

}  // namespace Game13
