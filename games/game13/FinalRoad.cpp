// The final fight at the castle: spawning, walking to the places, the clash and its end.
#include "games/game13/FinalRoad.h"

#include "core/GameMaster.h"
#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "games/common/Feedback.h"
#include "games/game13/Crowd.h"
#include "games/game13/Game13Controller.h"
#include "games/game13/Road.h"
#include "ui/skins/CharacterSkin.h"

#include <algorithm>

namespace Game13 {

// ---- a defender

void EnemyJanitor::GoToFight(const Vector3& position, const Vector3& faceTowards) {
    // A hidden defender ignores the order, which is why SpawnStep switches the object on before it
    // calls this.
    if (!gameObject()->activeSelf()) return;
    _walk.Begin(*transform(), position, faceTowards);
    if (animator) animator->SetBool("IsRun", true);
}

// IsActive comes back even for a fallen defender, but only a living one restarts its loop. After a
// loss has cleared the flag in OnGameOver, a revive relies on this to make fighting() true again.
void EnemyJanitor::Fight() {
    IsActive = true;
    if (IsDied) return;
    loop.Start();
}

// Only the first call counts. Setting _fallT to 0 hands the figure over to the falling branch of
// Update, so walking and fighting stop for good.
void EnemyJanitor::Die() {
    if (IsDied) return;
    IsDied = true;
    loop.Stop();
    if (MembersManager* m = MembersManager::I()) m->Bleed(transform()->position());
    if (animator) animator->SetEnabled(false);
    GreyOut(greyParts);
    _fallYaw = transform()->eulerAngles().y;
    _fallT = 0;
}

// Clearing IsActive keeps fighting() false until Fight is called again. The fallen get no Idle
// trigger.
void EnemyJanitor::OnGameOver() {
    IsActive = false;
    loop.Stop();
    if (!IsDied && animator) animator->SetTrigger("Idle");
}

void EnemyJanitor::Update() {
    const float dt = Time::deltaTime;
    // A negative _fallT means the defender still stands. From 0 to 1 it topples around the yaw
    // saved in Die, and from 1 on it is left as it lies.
    if (_fallT >= 0) {
        if (_fallT < 1) FallOver(*transform(), _fallT, _fallYaw);
        return;
    }
    // The step that returns true ends the walk, and IsReady then lets the Gathering phase count
    // this defender as in place.
    if (_walk.Step(*transform(), moveSpeed, moveSpeed * dt, dt)) {
        if (animator) animator->SetBool("IsRun", false);
        IsReady = true;
    }
    if (fighting()) loop.Step(animator, dt);
}

// ---- the final road

void FinalRoad::Start() {
    _allJanitor.reserve(janitorPool.size());
}

// StopFight runs first because it resets the phase to Idle; Gathering is set last, once both teams
// have their orders. A first fight starts the spawning, while a revive keeps the surviving
// defenders, sets them fighting at once and only sends the members to their places.
void FinalRoad::Fight(bool isRevive) {
    StopFight();
    fightCam = true;
    endCam = false;
    isFightEnd = false;
    if (!isRevive) {
        // The spawn sequence ends at once when the final road is switched off.
        if (gameObject()->activeInHierarchy()) {
            if (castleAnimator) castleAnimator->SetTrigger("open");
            _spawning = totalEnemy > 0;
            // The first defender comes out half a second after the gate is triggered; later ones
            // follow at intervalSpawn.
            _spawnIn = 0.5f;
            _spawned = 0;
        }
        if (Game13Controller* c = Game13Controller::I()) c->IsInLastFight = true;
    } else {
        for (EnemyJanitor* j : _allJanitor)
            j->Fight();
    }
    if (MembersManager* m = MembersManager::I(); m && pointMembers)
        m->MoveAllMembersToFight(pointMembers->position(), radiusTeam);
    _phase = Phase::Gathering;
}

void FinalRoad::StopFight() {
    // The clash, the noise and the anchors are steps of the phase; the fight loops are each fighter's.
    _phase = Phase::Idle;
    for (EnemyJanitor* j : _allJanitor)
        j->StopFight();
    if (MembersManager* m = MembersManager::I())
        for (MemberFighting* f : m->ListFighting())
            f->StopFight();
}

// Only a revive during the last fight restarts it. Update counts the 0.2 s down and then calls
// Fight(true); a negative _reviveIn means nothing is pending.
void FinalRoad::OnRevive() {
    const Game13Controller* c = Game13Controller::I();
    if (c && c->IsInLastFight) _reviveIn = 0.2f;
}

void FinalRoad::SpawnStep(float dt) {
    _spawnIn -= dt;
    // A loop lets a long frame catch up. With an interval of 0.1, 0.05 left and a frame of 0.2,
    // the timer goes to -0.15, then -0.05, then 0.05, so two defenders come out. An interval of 0
    // releases them all in one step.
    while (_spawning && _spawnIn <= 0) {
        if (_spawned >= totalEnemy || static_cast<size_t>(_spawned) >= janitorPool.size()) {
            _spawning = false;
            break;
        }
        EnemyJanitor* j = janitorPool[static_cast<size_t>(_spawned++)];
        j->gameObject()->SetActive(true);
        j->transform()->SetPosition(spawnPoint ? spawnPoint->position() : transform()->position());
        j->transform()->SetRotation(Quat::identity);
        _allJanitor.push_back(j);
        const Vector3 a = pointJanitors ? pointJanitors->position() : transform()->position();
        const Vector3 r = Random::insideUnitSphere();
        // Only x and z of the random point are used, so places scatter round the anchor at the
        // fixed height y.
        j->GoToFight({a.x + r.x * radiusTeam, y, a.z + r.z * radiusTeam},
                     pointMembers ? pointMembers->position() : a);
        _spawnIn += intervalSpawn;
        if (_spawned >= totalEnemy) _spawning = false;
    }
}

void FinalRoad::StartClash() {
    MembersManager* m = MembersManager::I();
    if (m) m->StartFakeFight();
    for (EnemyJanitor* j : _allJanitor)
        j->Fight();
    _noiseIn = 0;
    _membersFrom = pointMembers ? pointMembers->position() : Vector3{0, 0, 0};
    _janitorsFrom = pointJanitors ? pointJanitors->position() : _membersFrom;
    // The meeting point is fixed once, halfway between the anchors: with z at 100 and 106 both
    // teams head for 103.
    _mid = _membersFrom + (_janitorsFrom - _membersFrom) * 0.5f;
    _anchorT = 0;
    // A negative timer makes the first ClashStep skip the kill and only arm clashInterval, so the
    // first pair falls one interval later.
    _timer = -1;
    _phase = Phase::Clash;
}

void FinalRoad::ClashStep(float dt) {
    MembersManager* m = MembersManager::I();
    if (anchorSeconds > 0 && _anchorT < 1 && pointMembers && pointJanitors) {
        _anchorT = std::min(1.0f, _anchorT + dt / anchorSeconds);
        // The shift is the distance from the anchor's present place to its new one. Adding the
        // same shift to anchor and fighters keeps each fighter's offset within the team.
        const Vector3 members = Vec3::Lerp(_membersFrom, _mid, _anchorT) - pointMembers->position();
        const Vector3 janitors = Vec3::Lerp(_janitorsFrom, _mid, _anchorT) - pointJanitors->position();
        pointMembers->SetPosition(pointMembers->position() + members);
        pointJanitors->SetPosition(pointJanitors->position() + janitors);
        // The teams move with their anchors, the fallen stay where they fell.
        if (m)
            for (MemberFighting* f : m->ListFighting())
                f->Body()->SetPosition(f->Body()->position() + members);
        for (EnemyJanitor* j : _allJanitor)
            j->transform()->SetPosition(j->transform()->position() + janitors);
    }
    _noiseIn -= dt;
    if (_noiseIn <= 0) {
        Feedback::Sfx(CategorySound::Fx_Fighting);
        ++_noises;
        _noiseIn = static_cast<float>(Random::Range(350, 750)) / 1000.0f;
    }
    // Noise and anchors above keep running during this last wait. Only a win is reported here;
    // with no fighters left isGameWin stays false, even if the defenders are gone too.
    if (_phase == Phase::Ending) {
        _timer -= dt;
        if (_timer > 0) return;
        _phase = Phase::Ended;
        isFightEnd = true;
        fightCam = false;
        endCam = true;
        isGameWin = m && !m->ListFighting().empty();
        if (isGameWin) Flow::Win();
        return;
    }
    if (_timer > 0) {
        _timer -= dt;
        if (_timer > 0) return;
        // The member is taken first, so no defender falls without one. The defender at the front
        // of the list, the earliest one out still standing, falls with it.
        if (MemberFighting* f = m ? m->TakeMemberToFight() : nullptr) {
            if (!_allJanitor.empty()) {
                _allJanitor.front()->Die();
                _allJanitor.erase(_allJanitor.begin());
            }
            f->Die();
        }
    }
    // Checked right after each pair, so the ending starts without another interval. With 8
    // defenders, an interval of 0.7 and enough members, that is after about 5.6 s. With no
    // defenders at all it happens on the first step.
    if (_allJanitor.empty() || !m || m->ListFighting().empty()) {
        _phase = Phase::Ending;
        _timer = 1.5f;
        return;
    }
    _timer = clashInterval;
}

void FinalRoad::Update() {
    const float dt = Time::deltaTime;
    if (_reviveIn >= 0) {
        _reviveIn -= dt;
        if (_reviveIn < 0) Fight(true);
    }
    if (_spawning) SpawnStep(dt);
    MembersManager* m = MembersManager::I();
    // isActived makes this a one-time trigger. Each member's own z is tested, so the first runner
    // to reach triggerZ starts the fight for the whole crowd.
    if (!isActived && m) {
        const PlayerController* p = PlayerController::I();
        for (const Member* member : m->Members())
            if (p && p->IsActive && member->transform()->position().z >= triggerZ) {
                isActived = true;
                Fight(false);
                break;
            }
    }
    switch (_phase) {
        case Phase::Idle:
        case Phase::Ended:
            return;
        case Phase::Gathering: {
            // Both sides in place, and every defender out of the gate, before anybody fights.
            if (_spawning || !m || !m->AllMemberReadyForLastFight()) return;
            for (const EnemyJanitor* j : _allJanitor)
                if (!j->IsReady) return;
            // From here each team moves with its anchor.
            _timer = 0.2f;
            _phase = Phase::Settle;
            return;
        }
        case Phase::Settle:
            _timer -= dt;
            if (_timer <= 0) StartClash();
            return;
        case Phase::Clash:
        case Phase::Ending:
            ClashStep(dt);
            return;
    }
}

}  // namespace Game13
