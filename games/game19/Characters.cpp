// The maze's people: spots, the knife's reach, steering, stabs, keys, holes, deaths and the revive.
#include "games/game19/Characters.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Humanoid.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "games/common/Feedback.h"
#include "games/common/PlayerMarker.h"
#include "games/game19/Game19Control.h"

#include <algorithm>
#include <cmath>

namespace Game19 {

namespace {
/// Height of the stab's ray above the feet, world units: through the bodies, over nothing on the floor.
constexpr float kRayHeight = 1.0f;
/// Sinking speed of a body that fell into a hole, units per second, and how deep it goes.
constexpr float kSinkSpeed = 6;
constexpr float kSinkDepth = -8;
/// A held hunter roams on once this near its last destination.
constexpr float kRoamReached = 1;

float FlatDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

bool Decided() {
    const Game19Control* c = Game19Control::I();
    return c && c->isDone;
}
}  // namespace

// ---- spots -------------------------------------------------------------------------------------------

void TargetPoints::Init(const std::vector<Vector3>& positions) {
    _points.clear();
    _points.reserve(positions.size());
    for (const Vector3& p : positions) _points.push_back({p, false});
}

void TargetPoints::Shuffle() {
    const int n = static_cast<int>(_points.size());
    for (int i = 0; i < n / 2; ++i) std::swap(_points[static_cast<size_t>(i)], _points[static_cast<size_t>(Random::Range(i + 1, n))]);
}

std::optional<std::pair<int, Vector3>> TargetPoints::GetPos() {
    for (size_t i = 0; i < _points.size(); ++i) {
        if (_points[i].isBusy) continue;
        _points[i].isBusy = true;
        return std::pair<int, Vector3>{static_cast<int>(i), _points[i].position};
    }
    Debug::Log("All points are busy");
    return std::nullopt;
}

void TargetPoints::Return(int index) {
    if (index < 0 || index >= static_cast<int>(_points.size())) return;
    _points[static_cast<size_t>(index)].isBusy = false;
}

// ---- the knife's reach --------------------------------------------------------------------------------

bool Detecting::CheckInFieldOfView(const Vector3& pos) {
    if (!body) return false;
    const Vector3 from = body->position();
    Vector3 to = pos - from;
    to.y = 0;
    distance = glm::length(to);
    if (distance > detectRadius) return false;
    if (distance < 1e-4f) return true;
    angleByForward = Vec3::SignedAngle(body->forward(), to, Vec3::up);
    if (angleByForward < -detectAngle / 2 || angleByForward > detectAngle / 2) return false;
    // Only the walls' layer is cast against: the floor, the attacker's own colliders and the target are left
    // out, so a hit is a wall in the way.
    return !Physics::Raycast(from + Vec3::up * kRayHeight, to / distance, distance, 1u << kWallLayer);
}

void Swing(Stab& stab, CharacterMovement& body, Detecting& detecting, ISurvivor* target, float delayAttack,
           float stabDelay) {
    if (Time::time - stab.lastSwing < delayAttack) return;
    stab.lastSwing = Time::time;
    body.AnimAttack();
    if (!target || target->IsDead() || !detecting.CheckInFieldOfView(target->GetPosition())) return;
    stab.target = target;
    stab.landsAt = Time::time + stabDelay;
}

bool Land(Stab& stab) {
    if (stab.landsAt < 0 || Time::time < stab.landsAt) return false;
    stab.landsAt = -1;
    ISurvivor* target = stab.target;
    stab.target = nullptr;
    // Two swings at one body make one death, and a blade still in the air when the level is decided
    // never kills the winner.
    if (!target || target->IsDead() || Decided()) return false;
    target->TakeDamage();
    return true;
}

// ---- the body -----------------------------------------------------------------------------------------

void CharacterMovement::SetDestination(const Vector3& point) {
    if (!agent || !agent->isActiveAndEnabled()) return;
    agent->SetStopped(false);
    targetPos = point;
    agent->SetDestination(point);
    watching = true;
}

bool CharacterMovement::HasReachedDestination() const {
    if (!agent || !agent->isActiveAndEnabled()) return false;
    if (agent->remainingDistance() > agent->stoppingDistance) return false;
    const Vector3 v = agent->velocity();
    return !agent->hasPath() || glm::dot(v, v) <= 0.5f;
}

void CharacterMovement::StopMove() {
    if (!gameObject()->activeInHierarchy()) return;
    if (agent && agent->isActiveAndEnabled()) agent->SetStopped(true);
    AnimRunNormal(false);
    watching = false;
}

void CharacterMovement::SetClothes(bool isBlue, const TeamsDef& teams) {
    if (humanoid) humanoid->SetColor(HumanoidSlot::Top, isBlue ? teams.survivorColor : teams.hunterColor);
    if (knife) knife->SetActive(!isBlue);
}

void CharacterMovement::AnimRunNormal(bool run) {
    if (animator) animator->SetBool("IsRunNormal", run);
}

void CharacterMovement::AnimAttack() {
    // The stab is laid over the legs on the upper-body layer, from a tenth in, where the arm is raised.
    static const int knifeAttack = Animator::StringToHash("KnifeAttack");
    if (animator) animator->Play(knifeAttack, 1, 0.1f);
}

void CharacterMovement::Die() {
    watching = false;
    if (agent) agent->SetEnabled(false);
    if (coll) coll->SetEnabled(false);
    if (rb) rb->SetVelocity(Vec3::zero);
    AnimRunNormal(false);
    if (animator) animator->SetEnabled(false);
    // Laid flat on its back where it stood.
    Vector3 e = transform()->eulerAngles();
    transform()->SetEulerAngles({-90, e.y, 0});
    Vector3 p = transform()->position();
    transform()->SetPosition({p.x, 0.25f, p.z});
}

void CharacterMovement::Fall() {
    Die();
    _falling = true;
}

void CharacterMovement::Live() {
    _falling = false;
    const Vector3 e = transform()->eulerAngles();
    transform()->SetEulerAngles({0, e.y, 0});
    const Vector3 p = transform()->position();
    transform()->SetPosition({p.x, 0, p.z});
    if (coll) coll->SetEnabled(true);
    if (agent) agent->SetEnabled(true);
    if (animator) {
        animator->SetEnabled(true);
        animator->SetTrigger("Idle");
    }
    AnimRunNormal(false);
}

void CharacterMovement::IncreaseSpeed(float ratio) {
    if (agent) agent->speed *= 1 + ratio;
}

void CharacterMovement::Update() {
    if (_falling) {
        const Vector3 p = transform()->position();
        if (p.y > kSinkDepth) transform()->SetPosition({p.x, p.y - kSinkSpeed * Time::deltaTime, p.z});
    }
    if (watching && HasReachedDestination()) {
        StopMove();
        if (auto* s = GetComponent<SurvivorController>()) s->SetTarget();
    }
}

// ---- bot survivors ------------------------------------------------------------------------------------

void SurvivorController::TakeDamage() {
    if (isDead) return;
    isDead = true;
    roaming = false;
    if (characterMovement) {
        characterMovement->StopMove();
        characterMovement->Die();
    }
}

Vector3 SurvivorController::GetPosition() const {
    return transform()->position();
}

void SurvivorController::StartPos() {
    if (!manager) return;
    if (auto spot = manager->targetPoints.GetPos()) {
        if (characterMovement && characterMovement->agent) characterMovement->agent->Warp(spot->second);
        transform()->SetPosition(spot->second);
        manager->targetPoints.Return(spot->first);
    }
}

void SurvivorController::SetTarget() {
    if (isDead || !manager || !characterMovement) return;
    // The spot taken on the first run stays taken; every later one is freed as soon as it is chosen.
    const int previous = targetIndex;
    manager->targetPoints.Shuffle();
    auto spot = manager->targetPoints.GetPos();
    if (!spot) return;  // every spot busy: it stays where it stands
    targetIndex = spot->first;
    characterMovement->SetDestination(spot->second);
    characterMovement->AnimRunNormal(true);
    if (previous >= 0) manager->targetPoints.Return(targetIndex);
}

void SurvivorManager::Init() {
    targetPoints.Shuffle();
}

void SurvivorManager::Setup(bool findKey) {
    amount = static_cast<int>(survivors.size()) - (findKey ? 1 : 0);
    amount = std::max(amount, 0);
    activeSurvivors.assign(survivors.begin(), survivors.begin() + amount);
    for (size_t i = 0; i < survivors.size(); ++i) survivors[i]->gameObject()->SetActive(static_cast<int>(i) < amount);
}

void SurvivorManager::StartPos() {
    for (SurvivorController* s : activeSurvivors) s->StartPos();
}

void SurvivorManager::Play(const TeamsDef& teams) {
    for (SurvivorController* s : activeSurvivors)
        if (s->characterMovement) s->characterMovement->SetClothes(true, teams);
}

void SurvivorManager::Run() {
    for (SurvivorController* s : activeSurvivors) s->SetTarget();
}

SurvivorController* SurvivorManager::GetNearest(const Vector3& pos) const {
    SurvivorController* best = nullptr;
    float bestDistance = 0;
    for (SurvivorController* s : activeSurvivors) {
        if (s->isDead) continue;
        const float d = FlatDistance(pos, s->GetPosition());
        if (!best || d < bestDistance) {
            best = s;
            bestDistance = d;
        }
    }
    return best;
}

int SurvivorManager::alive() const {
    return static_cast<int>(std::count_if(activeSurvivors.begin(), activeSurvivors.end(),
                                          [](const SurvivorController* s) { return !s->isDead; }));
}

// ---- bot hunters --------------------------------------------------------------------------------------

void HunterController::GetNewTarget() {
    survivor = manager ? manager->GetSurvivorNearest(transform()->position()) : nullptr;
}

void HunterController::RandomMove() {
    if (!manager || !characterMovement) return;
    manager->targetPoints.Shuffle();
    auto spot = manager->targetPoints.GetPos();
    if (!spot) return;
    characterMovement->SetDestination(spot->second);
    characterMovement->AnimRunNormal(true);
    manager->targetPoints.Return(spot->first);
}

void HunterController::Update() {
    if (Land(stab)) {
        ++kills;
        if (manager) manager->OnKill();
    }
    if (!isHunting || !characterMovement) return;
    const Vector3 me = transform()->position();
    if (!isFinish) {
        if (!survivor || survivor->IsDead()) GetNewTarget();
        if (survivor) {
            const Vector3 at = survivor->GetPosition();
            if (characterMovement->agent && characterMovement->agent->isActiveAndEnabled()) {
                characterMovement->agent->SetStopped(false);
                characterMovement->agent->SetDestination(at);
            }
            characterMovement->AnimRunNormal(true);
            if (FlatDistance(me, at) <= attackRadius) {
                // Face the one it swings at: the knife's cone is about the forward.
                Vector3 dir = at - me;
                dir.y = 0;
                if (glm::length(dir) > 1e-3f) transform()->SetRotation(Quat::LookRotation(glm::normalize(dir)));
                Swing(stab, *characterMovement, detecting, survivor, delayAttack, stabDelay);
            }
            return;
        }
    }
    if (FlatDistance(me, characterMovement->targetPos) <= kRoamReached) RandomMove();
}

void HunterManager::Init() {
    for (HunterController* h : hunters) h->manager = this;
    targetPoints.Shuffle();
}

void HunterManager::Setup(bool findKey) {
    const int amount = std::max(0, static_cast<int>(hunters.size()) - (findKey ? 0 : 1));
    activeHunters.assign(hunters.begin(), hunters.begin() + amount);
    for (size_t i = 0; i < hunters.size(); ++i) hunters[i]->gameObject()->SetActive(static_cast<int>(i) < amount);
}

void HunterManager::Play(const TeamsDef& teams) {
    for (HunterController* h : activeHunters) {
        h->gameObject()->SetActive(true);
        if (h->characterMovement) h->characterMovement->SetClothes(false, teams);
        if (auto spot = targetPoints.GetPos()) {
            if (h->characterMovement && h->characterMovement->agent) h->characterMovement->agent->Warp(spot->second);
            h->transform()->SetPosition(spot->second);
            if (h->characterMovement) h->characterMovement->targetPos = spot->second;
            targetPoints.Return(spot->first);
        }
        h->isHunting = true;
        h->survivor = survivorManager ? survivorManager->GetNearest(h->transform()->position()) : nullptr;
    }
}

ISurvivor* HunterManager::GetSurvivorNearest(const Vector3& pos) const {
    SurvivorController* bot = survivorManager ? survivorManager->GetNearest(pos) : nullptr;
    PlayerController* p = playerController;
    const bool playerTakes = p && !p->isDead && !p->isHunting;
    if (!bot) return playerTakes ? static_cast<ISurvivor*>(p) : nullptr;
    if (playerTakes && FlatDistance(pos, p->GetPosition()) < FlatDistance(pos, bot->GetPosition())) return p;
    return bot;
}

void HunterManager::SetFinish(bool finish) {
    for (HunterController* h : activeHunters) h->isFinish = finish;
}

void HunterManager::OnKill() {
    if (playerController) playerController->KillCallback();
}

// ---- keys ---------------------------------------------------------------------------------------------

bool Key::IsActive() const {
    return key && key->activeSelf();
}

void Key::SetActive(bool active) {
    if (key) key->SetActive(active);
}

Vector3 Key::GetPosition() const {
    return transform()->position();
}

void Key::Update() {
    if (key && key->activeSelf()) key->transform()->SetLocalEulerAngles({0, static_cast<float>(Time::time * 120.0), 0});
}

void KeyManager::ShowKeys(int amount) {
    targetPoints.Shuffle();
    for (int i = 0; i < amount && i < static_cast<int>(keys.size()); ++i) {
        auto spot = targetPoints.GetPos();
        if (!spot) return;
        keys[static_cast<size_t>(i)]->transform()->SetPosition(spot->second);
        keys[static_cast<size_t>(i)]->SetActive(true);
    }
}

// ---- the player ---------------------------------------------------------------------------------------

Vector3 PlayerController::GetPosition() const {
    return transform()->position();
}

void PlayerController::SetActive(bool active) {
    isActive = active;
    if (joystick) joystick->gameObject()->SetActive(active);
    if (!active) _velocity = Vec3::zero;
}

void PlayerController::SetHunting(bool hunting) {
    isHunting = hunting;
    if (characterMovement) characterMovement->SetClothes(!hunting, teams);
    transform()->SetLocalScale(Vector3(hunting ? teams.hunterScale : teams.survivorScale));
}

void PlayerController::Play(int survivorsAmount) {
    if (isHunting) {
        remaining = survivorsAmount;
        ShowRemaining();
        if (remainingView) remainingView->SetActive(true);
    } else {
        if (KeyManager* k = KeyManager::I()) k->ShowKeys(teams.keyAmount);
        keysCollected = 0;
        for (Image* i : keyImages) i->color = Color{0, 0, 0, 1};
        if (keyView) keyView->SetActive(true);
    }
}

void PlayerController::ShowRemaining() {
    if (!remainingText) return;
    std::array<char, 64> line{};
    std::snprintf(line.data(), line.size(), "%s%d", remainingLabel.c_str(), remaining);
    remainingText->text = line.data();
}

void PlayerController::KillCallback() {
    if (remaining <= 0) return;
    --remaining;
    ShowRemaining();
}

void PlayerController::TakeDamage() {
    // One death per life: a second stab, the time-out or a hole do nothing to a body already down.
    if (isDead) return;
    isDead = true;
    ++deaths;
    SetActive(false);
    if (characterMovement) characterMovement->Die();
    Feedback::Sfx(CategorySound::Fx_M4Gun);
    Feedback::Haptic(HapticTypes::Failure);
    _loseAt = Time::time + flow.dieLoseDelay;
}

void PlayerController::FallInHole(const Vector3& holeCentre) {
    if (isDead) return;
    isDead = true;
    ++deaths;
    fellInHole = true;
    revivePoint = holeCentre;
    SetActive(false);
    if (characterMovement) characterMovement->Fall();
    if (Game19Control* c = Game19Control::I()) c->SetCamera(CameraType::Fall);
    Feedback::Haptic(HapticTypes::Failure);
    Feedback::Sfx(CategorySound::Fx_Scream);
    _loseAt = Time::time + flow.fallLoseDelay;
}

void PlayerController::Win() {
    if (isDead) return;
    SetActive(false);
    if (characterMovement) {
        characterMovement->AnimRunNormal(false);
        if (characterMovement->animator) characterMovement->animator->SetTrigger("Victory");
    }
    Game19Control* c = Game19Control::I();
    if (c) {
        if (c->countdownView) c->countdownView->Stop();
        c->isDone = true;
    }
    Flow::Win();
}

void PlayerController::Lose() {
    SetActive(false);
    if (auto* m = GetComponent<PlayerMarker>()) m->SetShown(false);
    if (Game19Control* c = Game19Control::I()) {
        if (c->countdownView) c->countdownView->Stop();
        c->isDone = true;
        c->ReportLoss();
    }
}

void PlayerController::Revive() {
    _loseAt = -1;
    if (fellInHole) transform()->SetPosition(revivePoint);
    fellInHole = false;
    isDead = false;
    stab = {};
    if (characterMovement) characterMovement->Live();
    if (auto* m = GetComponent<PlayerMarker>()) m->SetShown(true);
    SetActive(true);
    if (Game19Control* c = Game19Control::I()) c->SetCamera(CameraType::Play);
}

void PlayerController::IncreaseSpeed(float ratio) {
    moveSpeed *= 1 + ratio;
}

void PlayerController::Attack(ISurvivor* target) {
    if (!characterMovement) return;
    Detecting reach(teams.attackRadius, transform(), teams.detectAngle);
    Swing(stab, *characterMovement, reach, target, teams.delayAttack, teams.stabDelay);
}

void PlayerController::Update() {
    if (_loseAt >= 0 && Time::time >= _loseAt) {
        _loseAt = -1;
        Lose();
    }
    if (Land(stab)) {
        ++kills;
        Feedback::Sfx(CategorySound::Fx_M4Gun);
        Feedback::Haptic(HapticTypes::Success);
        KillCallback();
    }
    _velocity = Vec3::zero;
    if (!isActive || isDead) return;
    const Vector2 axes = joystick ? joystick->Direction() : Vector2{0, 0};
    if (axes.x != 0 || axes.y != 0) {
        const Vector3 dir = glm::normalize(Vector3(axes.x, 0, axes.y));
        _velocity = dir * moveSpeed;
        transform()->SetRotation(Quat::LookRotation(dir));
        if (characterMovement) characterMovement->AnimRunNormal(true);
    } else if (characterMovement) {
        characterMovement->AnimRunNormal(false);
    }
    const Game19Def& d = Game19Def::Current();
    const Vector3 me = transform()->position();
    int column = 0, row = 0;
    if (d.CellOf(me, column, row) && d.At(column, row) == 'O') {
        FallInHole(d.CellCentre(column, row) + d.maze.revivePoint);
        return;
    }
    if (isHunting) {
        SurvivorController* nearest = SurvivorManager::I() ? SurvivorManager::I()->GetNearest(me) : nullptr;
        if (!nearest) {
            Win();
            return;
        }
        if (FlatDistance(me, nearest->GetPosition()) <= teams.attackRadius) Attack(nearest);
        return;
    }
    KeyManager* keys = KeyManager::I();
    if (!keys) return;
    for (Key* k : keys->keys) {
        if (!k->IsActive() || FlatDistance(me, k->GetPosition()) > teams.keyReach) continue;
        k->SetActive(false);
        Feedback::Haptic(HapticTypes::MediumImpact);
        if (keysCollected < static_cast<int>(keyImages.size()))
            keyImages[static_cast<size_t>(keysCollected)]->color = Color::White();
        ++keysCollected;
        if (keysCollected >= teams.keyAmount) {
            Win();
            return;
        }
    }
}

void PlayerController::FixedUpdate() {
    if (characterMovement && characterMovement->rb) {
        Vector3 v = characterMovement->rb->velocity();
        characterMovement->rb->SetVelocity({_velocity.x, std::min(v.y, 0.0f), _velocity.z});
    }
}

}  // namespace Game19
