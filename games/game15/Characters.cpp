// The figures' rules: the body on its agent, the contestants' walks and wandering, the planning of who
// goes where, the player's steering and the shots.
#include "games/game15/Characters.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Joystick.h"
#include "gameplay/effects/BloodPS.h"
#include "gameplay/effects/RagdollControl.h"
#include "games/common/Feedback.h"
#include "games/game15/Game15Control.h"
#include "games/game15/Game15Scene.h"

#include <cmath>

namespace Game15 {

namespace {
/// Seconds between the shot and its hit.
constexpr float kHitDelay = 0.1f;
/// The destination ray starts this far above the point, so the floor under it is never behind it.
constexpr float kRayLift = 1.0f;
const char* const kFire[] = {"fire1", "fire2"};
const char* const kHit[] = {"hit1", "hit2"};
}  // namespace

// The upper bound of the integer Range is exclusive, so the index is 0 or 1. Firing again before
// the hit has sounded restarts the delay, and the two shots then share one hit sound.
void ShotSound::Fire() {
    Feedback::Named(kFire[Random::Range(0, 2)]);
    hitIn = kHitDelay;
}

// A negative hitIn means no hit is pending. With steps of 0.04 s the delay goes 0.1, 0.06, 0.02,
// -0.02, so the hit sounds on the third tick, and from then on the first line returns.
void ShotSound::Tick(float dt) {
    if (hitIn < 0) return;
    hitIn -= dt;
    if (hitIn < 0) Feedback::Named(kHit[Random::Range(0, 2)]);
}

// ---- body ---------------------------------------------------------------------------------------

void CharacterMovement::Move(const Vector3& offset) {
    if (!agent || !agent->isActiveAndEnabled()) return;
    // The caller's offset is a direction times the frame time, and the speed is applied here: at
    // speed 5 and 0.02 s a unit direction moves the body 0.1 units.
    agent->Move(offset * agent->speed);
}

void CharacterMovement::SetDestination(const Vector3& point) {
    if (!agent || !agent->isActiveAndEnabled()) return;
    // StopMove leaves the agent stopped, and a new destination alone would not set it walking
    // again.
    agent->SetStopped(false);
    targetPos = point;
    agent->SetDestination(point);
    StartWaitStopMoveRoutine();
}

// Only the ground layer is in the ray's mask, so walls and figures above the floor don't catch it.
// Where no ground lies below, no destination is given and the agent keeps the one it had.
void CharacterMovement::MoveTarget(const Vector3& pos) {
    RaycastHit hit;
    if (Physics::Raycast(pos + Vec3::up * kRayLift, Vec3::down, hit, Physics::kInfinity, 1u << kGroundLayer))
        SetDestination(hit.point);
}

// The ray drops at the target itself and the offset is added to the hit, so the height is that of
// the floor under the target, not under the shifted point.
void CharacterMovement::MoveTarget(Transform* target, const Vector3& offset) {
    if (!target) return;
    RaycastHit hit;
    if (Physics::Raycast(target->position() + Vec3::up * kRayLift, Vec3::down, hit, Physics::kInfinity,
                         1u << kGroundLayer))
        SetDestination(hit.point + offset);
}

// Undoes Die part by part. Callers place the figure first, with its agent off, because the agent
// is switched on here and starts from wherever the body then stands.
void CharacterMovement::Live() {
    alive_ = true;
    if (agent) agent->SetEnabled(true);
    if (ragdollControl) ragdollControl->ActiveRagdoll(false);
    if (coll) coll->SetEnabled(true);
    // Replaces the position freeze set by Die: the body can move and turn about its vertical axis
    // but cannot tip over.
    if (rb) rb->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    if (animator) {
        animator->SetEnabled(true);
        animator->SetTrigger("Idle");
        animator->SetBool("IsRunNormal", false);
    }
    // Kept in step with the animator's flag just cleared. Left true, it would make AnimRunNormal
    // skip the next start of running.
    running_ = false;
    if (bloodPS) bloodPS->Stop();
}

void CharacterMovement::Die() {
    alive_ = false;
    watching_ = false;
    // The agent, the collider and the animator all go off before the ragdoll takes over, since
    // each of them would go on acting on the body the ragdoll now moves.
    if (agent) agent->SetEnabled(false);
    if (coll) coll->SetEnabled(false);
    if (rb) rb->SetConstraints(RigidbodyConstraints::FreezePosition);
    if (animator) animator->SetEnabled(false);
    if (ragdollControl) {
        ragdollControl->ActiveRagdoll(true);
        // The push is against the facing direction, so the figure falls backward.
        ragdollControl->AddForce(-pushForce * transform()->forward());
        ragdollControl->ChangeLayer(ragdollLayer);
    }
    if (fxBlood) {
        fxBlood->SetActive(false);  // a second death in the scene starts it again
        fxBlood->transform()->SetPosition((body ? body : transform())->position());
        fxBlood->SetActive(true);
    }
    if (bloodPS) bloodPS->ShowAndPause(body ? body : transform(), 1.5f, 1, 1);
}

void CharacterMovement::AnimRunNormal(bool run) {
    // The idle state is played once when running stops, not every idle frame.
    if (run == running_) return;
    running_ = run;
    if (!animator) return;
    animator->SetBool("IsRunNormal", run);
    if (!run) animator->Play("Idle");
}

// A disabled agent never counts as arrived. The distance means little until the path is computed,
// hence the pending test first. An agent that still holds a path must also have slowed down: the
// limit is on the squared speed, so 0.6 units per second (0.36) passes and 0.8 (0.64) does not.
bool CharacterMovement::HasReachedDestination() const {
    if (!agent || !agent->isActiveAndEnabled()) return false;
    if (agent->pathPending() || agent->remainingDistance() > agent->stoppingDistance) return false;
    if (!agent->hasPath()) return true;
    return Vec3::SqrMagnitude(agent->velocity()) <= 0.5f;
}

void CharacterMovement::StopMove() {
    if (!gameObject()->activeInHierarchy()) return;
    if (agent && agent->isActiveAndEnabled()) agent->SetStopped(true);
    AnimRunNormal(false);
    StopWaitStopMoveRoutine();
}

void CharacterMovement::RandomDirection() {
    transform()->SetEulerAngles({0, Random::Range(-180.0f, 180.0f), 0});
}

// The value is a share of the current speed, so 0.2 turns 5 into 6, and a second call builds on
// the first, giving 7.2.
void CharacterMovement::IncreaseSpeed(float increaseValue) {
    if (agent) agent->speed *= 1 + increaseValue;
}

void CharacterMovement::AnimVictory() {
    if (animator) animator->SetTrigger("Victory");
}

void CharacterMovement::SetNav(bool active) {
    if (agent) agent->SetEnabled(active);
}

void CharacterMovement::Update() {
    // The arrival watch.
    if (watching_ && HasReachedDestination()) {
        StopMove();
        RandomDirection();
    }
}

// ---- wandering ----------------------------------------------------------------------------------

bool BotRandomMove::SetRandomPointOnNavMesh(const Vector3& origin, float radius, Vector3& target) {
    // The point is drawn inside a ball and then moved to the mesh within the same radius, so the
    // result can lie up to twice the radius from the origin.
    const Vector3 point = origin + Random::insideUnitSphere() * radius;
    NavMeshHit hit;
    if (NavMesh::SamplePosition(point, radius, hit, NavMesh::AllAreas)) {
        target = hit.position;
        return true;
    }
    // The target is overwritten on failure too, so callers have to go by the returned flag.
    target = {0, 0, 0};
    return false;
}

void BotRandomMove::MoveToRandomPosition() {
    if (!characterMovement) return;
    // Points are drawn around the world origin, not around the walker, which keeps wanderers from
    // drifting ever farther out.
    if (!SetRandomPointOnNavMesh({0, 0, 0}, moveRadius, targetPos)) return;
    isMoving = true;
    characterMovement->SetDestination(targetPos);
    characterMovement->AnimRunNormal(true);
    StartWaitAndMove();
}

void BotRandomMove::Update() {
    if (!running_ || !characterMovement) return;
    if (isMoving) {
        if (!characterMovement->HasReachedDestination()) return;
        isMoving = false;
        characterMovement->StopMove();
        idleLeft_ = idleTime;
        return;
    }
    // A negative value means that no pause is running, so a full one starts here.
    if (idleLeft_ < 0) idleLeft_ = idleTime;
    idleLeft_ -= Time::deltaTime;
    if (idleLeft_ <= 0) {
        // Reset before the move: if no mesh point is found, isMoving stays false and the next
        // frame begins another full pause before a new try.
        idleLeft_ = -1;
        MoveToRandomPosition();
    }
}

// ---- contestants --------------------------------------------------------------------------------

void Bot::Init(const Vector3& pos) {
    // Order matters: the walk is stopped while the agent is still on, then the agent goes off so
    // that it cannot hold the body back from its new place, and Live switches it on again there.
    if (botRandomMove) botRandomMove->Stop();
    if (characterMovement) {
        characterMovement->StopMove();
        characterMovement->SetNav(false);
    }
    Transform* t = transform();
    t->SetPosition(pos);
    const Vector3 out{pos.x, 0, pos.z};
    // The figure faces away from the hall's centre: at x 3, z 4 it looks along (3, 0, 4). A place
    // at the centre itself gives no direction, so the rotation stays as it was.
    if (Vec3::SqrMagnitude(out) > 1e-6f) t->SetRotation(Quat::LookRotation(out));
    if (characterMovement) characterMovement->Live();
}

void Bot::Play() {
    if (characterMovement) characterMovement->SetNav(true);
}

void Bot::MoveToDestination(const Vector3& point) {
    if (!characterMovement) return;
    characterMovement->AnimRunNormal(true);
    characterMovement->MoveTarget(point);
}

void Bot::MoveToDestination(Transform* target, const Vector3& offset) {
    if (!characterMovement) return;
    characterMovement->AnimRunNormal(true);
    characterMovement->MoveTarget(target, offset);
}

void Bot::RandomMove() {
    if (botRandomMove) botRandomMove->MoveToRandomPosition();
}

void Bot::RandomDirection() {
    if (characterMovement) characterMovement->RandomDirection();
}

void Bot::TakeDamage() {
    // A wanderer standing in a wrong room is judged by the room and again as a wanderer: one death.
    if (isDied) return;
    ++shots_;
    if (botRandomMove) botRandomMove->Stop();
    if (characterMovement) {
        // StopMove comes before Die because it can only stop an agent that is still enabled.
        characterMovement->StopMove();
        characterMovement->Die();
    }
    isDied = true;
    sound_.Fire();
}

void Bot::SourceAttack(Transform* source) {
    transform()->SetParent(source);
}

void Bot::Update() {
    // Runs for the dead as well: the hit sound falls due after TakeDamage has already marked the
    // death.
    sound_.Tick(Time::deltaTime);
}

// ---- the crowd ----------------------------------------------------------------------------------

void BotManager::Init() {
    aliveBots.clear();
    for (Bot* b : bots) {
        // The dead are taken away behind the black flash: the next round's hall holds the living only.
        if (b->IsDied() && b->gameObject()->activeSelf()) b->gameObject()->SetActive(false);
        if (!b->IsDied()) aliveBots.push_back(b);
    }
    for (Bot* b : aliveBots)
        b->Init(GetFreeSlotBot());
}

// A slot moves from the free list to the busy one, so no two contestants share it within a round.
// Once the slots run out, places are drawn at random in the ring, where nothing keeps two of them
// apart.
Vector3 BotManager::GetFreeSlotBot() {
    if (freeSlotBots.empty()) return GetRandomPositionInAnnulus({0, 0, 0}, innerRadiusPos, outerRadiusPos);
    const size_t k = static_cast<size_t>(Random::Range(0, static_cast<int>(freeSlotBots.size())));
    const Vector3 p = freeSlotBots[k];
    freeSlotBots.erase(freeSlotBots.begin() + static_cast<std::ptrdiff_t>(k));
    busySlotBots.push_back(p);
    return p;
}

Vector3 BotManager::GetRandomPositionInAnnulus(const Vector3& center, float innerRadius, float outerRadius) {
    const float angle = Random::Range(0.0f, 2 * Mathf::PI);
    // Drawing the squared radius spreads places evenly over the ring's area. For radii 3 and 5 the
    // draw runs from 9 to 25, and its middle, 17, gives about 4.12 rather than 4, since the outer
    // part has more room.
    const float radius = std::sqrt(Random::Range(innerRadius * innerRadius, outerRadius * outerRadius));
    return {center.x + std::cos(angle) * radius, 0.61f, center.z + std::sin(angle) * radius};
}

void BotManager::GetRoomsForBot() {
    roomsForBot.clear();
    if (!roomManager) return;
    const std::vector<Room*>& special = roomManager->SpecialRooms();
    const std::vector<int>& counts = roomManager->BotCountInSpecialRooms();
    // Each room is entered once per contestant it is to receive: counts of 2 and 1 give first,
    // first, second. The two lists are matched by index, and the shorter one ends the loop.
    for (size_t i = 0; i < special.size() && i < counts.size(); ++i)
        for (int k = 0; k < counts[i]; ++k)
            roomsForBot.push_back(special[i]);
}

void BotManager::SetDestinationBotForRoom() {
    for (size_t k = 0; k < botInRooms.size(); ++k) {
        // Play has to come first, because a destination given to a disabled agent is dropped.
        botInRooms[k]->Play();
        if (k < roomsForBot.size()) botInRooms[k]->MoveToDestination(roomsForBot[k]->GetFreeSlotBot());
    }
    for (Bot* b : botOutRooms) {
        b->Play();
        b->RandomMove();
    }
}

void BotManager::Run() {
    totalBotInRooms = 0;
    if (roomManager)
        for (int n : roomManager->BotCountInSpecialRooms())
            totalBotInRooms += n;
    botInRooms.clear();
    botOutRooms.clear();
    const size_t planned = static_cast<size_t>(totalBotInRooms);
    // With 10 alive and 6 places, the first 6 in the list go to rooms and the other 4 wander. With
    // 7 places and 5 alive, everybody gets a room, nobody wanders, and the last 2 places stay
    // empty.
    if (planned < aliveBots.size()) {
        botInRooms.assign(aliveBots.begin(), aliveBots.begin() + static_cast<std::ptrdiff_t>(planned));
        // Decides only who goes to which room; who gets a room at all follows from the order of
        // aliveBots.
        Random::Shuffle(botInRooms);
        botOutRooms.assign(aliveBots.begin() + static_cast<std::ptrdiff_t>(planned), aliveBots.end());
    } else {
        botInRooms.assign(aliveBots.begin(), aliveBots.end());
    }
    GetRoomsForBot();
    SetDestinationBotForRoom();
}

void BotManager::EndGame() {
    for (Bot* b : botOutRooms) {
        const Vector3 p = b->transform()->position();
        // The hall is passed on only for a wanderer beyond the outer radius, measured from the
        // origin: with a radius of 12, one at x 9, z 9 is about 12.7 away and qualifies. Others
        // get null.
        Transform* source = hall && Vec3::Magnitude(p) > outerRadiusPos ? hall : nullptr;
        if (roomManager) {
            roomManager->Shoot(b, source);
            continue;
        }
        b->TakeDamage();
        if (source) b->SourceAttack(source);
    }
    // Hands the slots back for the next Init. Otherwise the free list would shrink from round to
    // round until every place was random.
    freeSlotBots.insert(freeSlotBots.end(), busySlotBots.begin(), busySlotBots.end());
    busySlotBots.clear();
}

int BotManager::AliveCount() const {
    int n = 0;
    // Counts over bots, not aliveBots: that list is rebuilt only in Init and still holds those
    // shot since.
    for (const Bot* b : bots)
        n += b->IsDied() ? 0 : 1;
    return n;
}

// ---- the player ---------------------------------------------------------------------------------

void PlayerController::Init() {
    // SetActive switches the agent on for a living player even when passed false, so the
    // SetNav(false) below must follow it, before the body is moved.
    SetActive(false);
    inRoom = false;
    if (characterMovement) characterMovement->SetNav(false);
    Transform* t = transform();
    // EndGame may have hung the body under the hall; it is detached before being placed, so that
    // it no longer moves with the hall.
    t->SetParent(nullptr);
    t->SetPosition(startPos);
    t->SetRotation(Quat::identity);
    if (characterMovement) characterMovement->Live();
    isDied = false;
}

void PlayerController::SetActive(bool active) {
    isActive = active;
    if (joystick) joystick->gameObject()->SetActive(active);
    if (tut) tut->SetActive(active);
    // On the mesh whether steered or not; a dead body's agent stays off.
    if (characterMovement && !isDied) characterMovement->SetNav(true);
}

void PlayerController::ActiveBoosterSpeed(float increaseValue) {
    GamePlayControl::IsStartWithBooster = true;
    if (characterMovement) characterMovement->IncreaseSpeed(increaseValue);
    if (boosterSpeedInGame) boosterSpeedInGame->SetActive(false);
}

void PlayerController::EndGame() {
    if (inRoom) return;
    TakeDamage();
    SourceAttack(hall);
}

void PlayerController::Win() {
    if (characterMovement) characterMovement->AnimVictory();
}

void PlayerController::TakeDamage() {
    if (isDied) return;
    ++shots_;
    if (characterMovement) characterMovement->Die();
    // Set before SetActive, which would otherwise switch the dead body's agent back on.
    isDied = true;
    SetActive(false);
    sound_.Fire();
}

void PlayerController::SourceAttack(Transform* source) {
    transform()->SetParent(source);
}

void PlayerController::Update() {
    const float dt = Time::deltaTime;
    // Ticks ahead of the early return, so the hit is still heard after the player's own death.
    sound_.Tick(dt);
    if (!isActive || isDied || !characterMovement) return;
    const Joystick* stick = joystick.get();
    const float h = stick ? stick->Horizontal() : 0;
    const float v = stick ? stick->Vertical() : 0;
    if (h == 0 && v == 0) {
        characterMovement->AnimRunNormal(false);
        return;
    }
    characterMovement->AnimRunNormal(true);
    // Only the stick's direction counts: (0.3, 0.4) becomes (0.6, 0, 0.8), the same full speed as
    // at the rim. The centred stick has returned above, so the vector is not zero here.
    targetDirection = Vec3::Normalized(Vector3{h, 0, v});
    characterMovement->Move(targetDirection * dt);
    Transform* t = transform();
    t->SetRotation(
        Quat::Slerp(t->rotation(), Quat::LookRotation(targetDirection), Mathf::Clamp01(rotationSpeed * dt)));
}

}  // namespace Game15
