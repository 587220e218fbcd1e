// The opponents' wandering and strikes, and the handle's placing and queries.
#include "games/game9/EnemyBot.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"
#include "games/game9/Game9Control.h"
#include "ui/skins/CharacterSkin.h"

#include <algorithm>

namespace Game9 {

namespace {

/// Within this distance of its destination an opponent picks the next one.
constexpr float kArrive = 1;
/// The starting best of the nearest search (squared world units).
constexpr float kFarAway = 10000000;
/// Seconds of a struck opponent's slide.
constexpr float kPushSeconds = 0.5f;

// Squared distance on the ground, height ignored. Callers compare it with a squared range, so a
// reach of 1.9 means a limit of 3.61.
float Flat2(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

}  // namespace

void EnemyBot::Start() {
    PickTarget();
}

void EnemyBot::PickTarget() {
    _target = {Random::Range(_rangleX.x, _rangleX.y), 0, Random::Range(_rangleZ.x, _rangleZ.y)};
}

void EnemyBot::Update() {
    // Two separate gates: isStarted holds a placed opponent still until play begins, while
    // _isActive drops for good once it is struck or the level is won, unless Place sets it again.
    if (!isStarted || !_isActive) return;
    Vector3 d = _target - transform()->position();
    d.y = 0;
    const float length = glm::length(d);
    if (length <= kArrive) PickTarget();  // this frame still moves along the old way
    // Practically on the destination there is no direction to divide out. A new destination was
    // already picked above, so walking resumes on the next frame.
    if (length < 1e-4f) {
        if (_animator) _animator->SetBool("IsRun", false);
        return;
    }
    const Vector3 dir = d / length;
    transform()->SetForward(dir);
    transform()->SetPosition(transform()->position() + dir * (_speedMove * Time::deltaTime));
    if (_animator) _animator->SetBool("IsRun", true);
}

void EnemyBot::TakeDamage() {
    // Makes an opponent count once toward the goal, however often it is hit.
    if (!_isActive) return;
    _isActive = false;
    if (_animator) {
        _animator->SetBool("IsRun", false);
        _animator->SetTrigger("GetShoot");
    }
    if (_fxBlood) {
        _fxBlood->SetActive(false);
        _fxBlood->SetActive(true);
    }
    if (_characterSkin) _characterSkin->ToGrayMaterial();
    // Called last, with the opponent already inactive and its effects started, because this count
    // may win the level.
    if (Game9Control* control = Game9Control::I()) control->EnemyDie();
}

// The character calls this just before TakeDamage. That call clears _isActive, so Update stops
// writing the position and the wandering does not compete with the slide. A strike passes forward
// x 3, which is 3 units in half a second.
void EnemyBot::EffectTakeDamage(const Vector3& offset) {
    Tw::Move(transform(), transform()->position() + offset, kPushSeconds);
}

void EnemyBot::StopAction() {
    _isActive = false;
    if (_animator) _animator->SetBool("IsRun", false);
}

void EnemyBot::Place(const Vector3& position) {
    transform()->SetPosition(position);
    _isActive = true;
    // A placed opponent is visible and can be found by the searches, but stands still until
    // StartEnemies.
    isStarted = false;
    gameObject()->SetActive(true);
}

void EnemyHandle::CreateEnemy(int amount, Vector2 rangeX, Vector2 rangeZ) {
    // Asking for 12 with 10 figures built places 10, and a negative amount places none; the index
    // below therefore stays inside the pool.
    const int n = std::clamp(amount, 0, static_cast<int>(_pool.size()));
    _enemies.clear();
    for (int i = 0; i < n; ++i) {
        EnemyBot* e = _pool[static_cast<size_t>(i)];
        e->Place({Random::Range(rangeX.x, rangeX.y), 0, Random::Range(rangeZ.x, rangeZ.y)});
        _enemies.push_back(e);
    }
}

void EnemyHandle::StartEnemies() {
    for (EnemyBot* e : _enemies)
        e->isStarted = true;
}

EnemyBot* EnemyHandle::GetEnemyInRangle(const Vector3& posCheck, float range) const {
    for (EnemyBot* e : _enemies)
        if (e->IsActive() && Flat2(e->transform()->position(), posCheck) <= range * range) return e;
    return nullptr;
}

EnemyBot* EnemyHandle::GetEnemyNearest(const Vector3& posCheck) {
    // Both members are reset on each call, so no result carries over from an earlier search. The
    // starting best also caps the search at roughly 3162 units, the square root of 10000000.
    _distanceEnemyNearest = kFarAway;
    _indexEnemyNearest = -1;
    for (size_t i = 0; i < _enemies.size(); ++i) {
        const EnemyBot* e = _enemies[i];
        if (!e->IsActive()) continue;
        const float d = Flat2(e->transform()->position(), posCheck);
        if (d <= _distanceEnemyNearest) {
            _distanceEnemyNearest = d;
            _indexEnemyNearest = static_cast<int>(i);
        }
    }
    return _indexEnemyNearest >= 0 ? _enemies[static_cast<size_t>(_indexEnemyNearest)] : nullptr;
}

int EnemyHandle::activeCount() const {
    // The size of the list would not do: it still includes opponents that were taken out.
    return static_cast<int>(std::count_if(_enemies.begin(), _enemies.end(), [](const EnemyBot* e) {
        return e->IsActive();
    }));
}

}  // namespace Game9
