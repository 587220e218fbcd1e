// The runner's health, items and checkpoint, its steering, and its taps in the duel.
#include "games/game6/PlayerControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/effects/BloodPS.h"
#include "gameplay/effects/RagdollControl.h"
#include "games/common/Feedback.h"
#include "games/game6/DetectorAnimationEvent.h"
#include "games/game6/EnemyControl.h"
#include "games/game6/Game6Control.h"
#include "games/game6/PanelInGame.h"

#include <algorithm>

namespace Game6 {

namespace {
/// Health below this counts as none.
constexpr float kGoneHP = 1e-4f;
const std::string kCollectTag = "Player_Collect";
const std::string kCheckPointTag = "Check_Point";
/// Push on every ragdoll body of a figure that dies, along its back.
constexpr float kDiePush = 2500;

PanelInGame* Panel() {
    Game6Control* c = Game6Control::I();
    return c ? c->MyPanelInGame : nullptr;
}
EnemyControl* Enemy() {
    Game6Control* c = Game6Control::I();
    return c ? c->_enemyControl : nullptr;
}
// Without a game control the duel counts as stopped, so taps do nothing.
bool FightStopped() {
    Game6Control* c = Game6Control::I();
    return !c || c->FightStop;
}
/// A finger's first press this frame that is not on a button.
bool NewPress() {
    // Only the frame of the press counts, so holding the finger down gives one slap. With no event
    // system nothing can cover the press and it is accepted.
    if (!Input::GetMouseButtonDown(0)) return false;
    EventSystem* events = EventSystem::current();
    return !events || !events->IsPointerOverUI();
}
}  // namespace

// ---- steering ----

void PlayerMovement::SetActive(bool b) {
    _isActive = b;
    // Clearing the drag keeps an old swipe from steering the runner when steering comes back on.
    // The body is stopped here because Update returns early while inactive and would leave the
    // last velocity running.
    _deltaTouch = {0, 0};
    if (!b && _body && !_body->isKinematic()) _body->SetVelocity({0, 0, 0});
}

void PlayerMovement::Update() {
    if (!_isActive) return;
    const Vector2 finger = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        _posTouch = finger;
    } else if (Input::GetMouseButton(0)) {
        // The delta changes only when the finger moves: one held still keeps its last sideways
        // speed, and lifting it sets that to zero. With 0.9 as the factor, a 2 pixel step gives
        // 1.8 units a second.
        if (finger != _posTouch) {
            _deltaTouch = finger - _posTouch;
            _posTouch = finger;
        }
    } else {
        _deltaTouch = {0, 0};
    }
    // Forward on its own, across with the drag; the body carries it so walls and bars stop it.
    const float vx = _deltaTouch.x * _speedMoveX;
    Vector3 p = transform()->position();
    // The velocity could carry the body past the track's edge, so the position is pulled back, and
    // written only when it is outside -2.2 to 2.2.
    if (p.x < _clampX.x || p.x > _clampX.y) {
        p.x = std::clamp(p.x, _clampX.x, _clampX.y);
        transform()->SetPosition(p);
    }
    if (_body) _body->SetVelocity({vx, 0, _speedMoveZ});
}

// ---- duel taps ----

void PlayerFighting::Start() {
    if (_detectorAnimEvent) _detectorAnimEvent->Regist([this](std::string_view s) { OnFinishHit(s); });
}

void PlayerFighting::MoveToPosFight() {
    StartCoroutine(Walk());
}

// Moves the runner in a straight line at even speed: at 0.75 of 1.5 seconds it is halfway. Without
// a duel spot the routine ends at once and PrepareFight is not called from here.
Routine PlayerFighting::Walk() {
    if (!_posPlayerFight) co_return;
    const Vector3 from = transform()->position();
    const Vector3 to = _posPlayerFight->position();
    // Aims at the spot at the runner's own height, so the figure turns without tilting.
    transform()->LookAt({to.x, from.y, to.z});
    for (float t = 0; t < _walkSeconds; t += Time::deltaTime) {
        transform()->SetPosition(from + (to - from) * (t / _walkSeconds));
        co_await NextFrame();
    }
    // The loop ends before the fraction reaches 1, so the exact spot is set here.
    transform()->SetPosition(to);
    transform()->SetEulerAngles({0, 0, 0});
    // The flag starts out false, so no tap can slap before the walk has ended.
    _actionDone = true;
    if (_animator) {
        _animator->SetBool("IsRunNormal", false);
        _animator->SetTrigger("Idle");
    }
    if (Game6Control* c = Game6Control::I()) c->PrepareFight();
}

void PlayerFighting::Update() {
    // Runs ahead of the stop check below: a finishing slap sets FightStop itself and still has to
    // land.
    if (_slapFor >= 0) {
        _slapFor += Time::deltaTime;
        // A slap whose clip was cut before its "Hit" lands at the clip's end, so the duel never stalls.
        if (_slapFor >= _slapLandSeconds) OnFinishHit("Hit");
    }
    if (FightStopped() || !_isActive || !_actionDone || !NewPress()) return;
    _actionDone = false;
    _slapFor = 0;
    EnemyControl* enemy = Enemy();
    // A slap finishes when the opponent's health is no more than its damage: at 0.12 damage,
    // health 0.2 gets a plain slap and 0.1 the finishing one.
    if (!enemy || enemy->CurrentHP() > _damage) {
        _wasFinal = false;
        if (_animator) _animator->SetTrigger("Slap");
        return;
    }
    if (_animator) _animator->SetTrigger("FinishSlap");
    // The duel is frozen before the blow lands, and _inActionFinal makes TakeDamage ignore hits on
    // the player until then. OnFinishHit undoes this if the opponent survives.
    enemy->StopFight();
    if (Game6Control* c = Game6Control::I()) c->FightStop = true;
    _inActionFinal = true;
    _wasFinal = true;
    _isActive = false;
}

void PlayerFighting::OnFinishHit(std::string_view str) {
    if (str != "Hit") return;
    PlayerControl* me = PlayerControl::I();
    // Reached from the clip's event or from the timer in Update; clearing the timer first keeps
    // the fallback from landing the same slap again. A dead player's slap stops here, and OnRevive
    // makes the slapper ready again.
    _slapFor = -1;
    if (me && me->dead()) return;
    _actionDone = true;
    _inActionFinal = false;
    Feedback::Sfx(CategorySound::Fx_Slap);
    EnemyControl* enemy = Enemy();
    if (!enemy) return;
    enemy->TakeDamage(_damage);
    // A finishing slap the receiver survives resumes the duel.
    if (_wasFinal && !enemy->dead())
        if (Game6Control* c = Game6Control::I()) c->ResumeDuel();
    _wasFinal = false;
}

// ---- the player ----

void PlayerControl::Awake() {
    SceneSingleton::Awake();
    if (!_playerMovement) _playerMovement = GetComponent<PlayerMovement>();
    if (!_playerFighting) _playerFighting = GetComponent<PlayerFighting>();
}

void PlayerControl::Start() {
    _listeners += Flow::OnReviveGranted([this] { OnRevive(); });
}

void PlayerControl::OnDestroy() {
    // The revive listener captures this object, so it has to be gone before the object is.
    _listeners.DisconnectAll();
    SceneSingleton::OnDestroy();
}

void PlayerControl::Active() {
    _isActive = true;
    if (_playerMovement) _playerMovement->SetActive(true);
    if (_animator) _animator->SetBool("IsRunNormal", true);
    // Health is taken from _startHP here, so SetHpStart has to be called earlier to count.
    _currentHP = _startHP;
    ShowHp();
}

void PlayerControl::ShowHp() {
    if (PanelInGame* p = Panel()) p->UpdateUIPlayerHpBar(_currentHP);
}

void PlayerControl::Update() {
    if (!_isActive) return;
    // At 0.01 a second, a start of 0.25 lasts 25 seconds without items. Reaching zero clears
    // _isActive, so the loss is reported once from here.
    _currentHP -= _speedHPDown * Time::deltaTime;
    if (_currentHP <= 0) {
        _currentHP = 0;
        RequireGameOver();
    }
    ShowHp();
}

void PlayerControl::ChangeHp(int item) {
    // The item type is the index, held to 0 to 2. Type 1 at health 0.1 gives -0.02, which becomes
    // 0 and ends the run.
    _currentHP += _configItems[static_cast<size_t>(std::clamp(item, 0, 2))];
    if (_currentHP > 1) _currentHP = 1;
    if (_currentHP <= 0) {
        _currentHP = 0;
        _isActive = false;
        RequireGameOver();
    }
    ShowHp();
}

void PlayerControl::OnTriggerEnter(Collider* other) {
    if (!_isActive || !other) return;
    GameObject* g = other->gameObject();
    if (g->CompareTag(kCheckPointTag)) {
        // Ends the drain and item handling, and keeps a second touch from starting another walk.
        _isActive = false;
        if (_playerMovement) _playerMovement->SetActive(false);
        // Comes after steering is switched off, because SetActive zeroes the velocity only on a
        // body that is not kinematic. Walk then moves the transform itself.
        if (_body) _body->SetKinematic(true);
        if (_playerFighting) _playerFighting->MoveToPosFight();
        return;
    }
    if (!g->CompareTag(kCollectTag)) return;
    PlayerCollect* item = g->GetComponent<PlayerCollect>();
    if (!item) return;
    ChangeHp(item->TypeItem());
    Feedback::Haptic(HapticTypes::LightImpact);
    g->SetActive(false);
    Feedback::Sfx(CategorySound::Fx_GetHeart);
}

// Solid items change health and throw the runner back but stay in place, unlike trigger items,
// which are switched off once taken.
void PlayerControl::OnCollisionEnter(const Collision& c) {
    if (!_isActive || !c.gameObject || !c.gameObject->CompareTag(kCollectTag)) return;
    if (PlayerCollect* item = c.gameObject->GetComponent<PlayerCollect>()) {
        ChangeHp(item->TypeItem());
        Feedback::Haptic(HapticTypes::Warning);
    }
    FakeAddForce(c.contactCount > 0 ? c.GetContact(0).point : c.gameObject->transform()->position());
}

void PlayerControl::FakeAddForce(const Vector3& posCollision) {
    // Steering would overwrite the knock with its forward velocity each frame; KnockBack turns it
    // on again.
    if (_playerMovement) _playerMovement->SetActive(false);
    Vector3 away = transform()->position() - posCollision;
    away.y = 0;
    // Normalizing a near-zero vector has no usable result, so the push goes straight back along
    // the track.
    if (glm::length(away) < 1e-4f) away = {0, 0, -1};
    StartCoroutine(KnockBack(transform()->position() + glm::normalize(away) * _knockBack));
}

Routine PlayerControl::KnockBack(Vector3 to) {
    const Vector3 from = transform()->position();
    for (float t = 0; t < _knockSeconds; t += Time::deltaTime) {
        const Vector3 p = from + (to - from) * (t / _knockSeconds);
        if (_body) _body->MovePosition(p);
        transform()->SetPosition(p);
        co_await NextFrame();
    }
    // The run may have ended during the knock, at zero health or at the checkpoint; steering then
    // stays off.
    if (_isActive && _playerMovement) _playerMovement->SetActive(true);
}

void PlayerControl::RequireGameOver() {
    if (Game6Control* c = Game6Control::I()) c->ReportLoss();
    if (_playerMovement) _playerMovement->SetActive(false);
    _isActive = false;
}

void PlayerControl::TakeDamage(float dmg) {
    if (_playerFighting && _playerFighting->InActionFinal()) return;
    _currentHP -= dmg;
    if (_currentHP < kGoneHP) _currentHP = 0;  // sums of slaps drift in float: 1 - 5 x 0.2 is not quite 0
    if (_fxBlood) _fxBlood->ShowYOffsetAndPause(transform(), 1.4f);
    Feedback::Haptic(HapticTypes::Warning);
    if (_currentHP <= 0) {
        _currentHP = 0;
        Die();
        RequireGameOver();
    } else if (!FightStopped() && _animator && _playerFighting && _playerFighting->_actionDone) {
        // Only an idle slapper flinches: a flinch would cut its own slap before the slap lands.
        _animator->SetTrigger("GetSlap");
    }
    ShowHp();
}

void PlayerControl::Die() {
    _dead = true;
    _isActive = false;
    StopFight();
    if (_playerMovement) _playerMovement->SetActive(false);
    // A running animator would keep posing the bones against the ragdoll, so it is disabled first.
    if (_animator) _animator->SetEnabled(false);
    if (_ragdollControl) {
        _ragdollControl->ActiveRagdoll(true);
        _ragdollControl->AddForce(-kDiePush * transform()->forward());
    }
    Feedback::Sfx(CategorySound::Fx_DieSlap);
}

void PlayerControl::Win() {
    _isActive = false;
    StopFight();
    if (_animator) _animator->SetBool("IsWin", true);
}

void PlayerControl::StartFight() {
    _isStartFighting = true;
    if (_playerFighting) _playerFighting->SetActive(true);
}

// Leaves _isStartFighting set, which is how OnRevive knows that the player fell in the duel.
void PlayerControl::StopFight() {
    if (_playerFighting) _playerFighting->SetActive(false);
}

void PlayerControl::AddMoreHp(float hp) {
    _currentHP += hp;  // no cap: the booster may lift it above 1
    ShowHp();
}

void PlayerControl::OnRevive() {
    _isActive = true;
    _dead = false;
    // From zero this gives 0.5. Where play resumes depends on _isStartFighting: in the duel with
    // both sides fighting, or on the track with steering on and the fight stopped.
    _currentHP += _reviveHP;
    Game6Control* c = Game6Control::I();
    if (_isStartFighting) {
        _isActive = false;  // the run is over: no drain in the duel
        if (_playerFighting) {
            // Ready to slap again, whatever the last slap was doing when the player fell.
            _playerFighting->SetActive(true);
            _playerFighting->_actionDone = true;
            _playerFighting->_inActionFinal = false;
        }
        if (c) {
            c->FightStop = false;
            if (c->_enemyControl) c->_enemyControl->StartFight();
        }
    } else {
        // The body must not be kinematic for the steering's velocity to move it.
        if (_body) _body->SetKinematic(false);
        if (_playerMovement) _playerMovement->SetActive(true);
        if (_playerFighting) _playerFighting->SetActive(false);
        if (c) {
            c->FightStop = true;
            if (c->_enemyControl) c->_enemyControl->StopFight();
        }
    }
    if (_animator) {
        // Die disabled the animator, so it is enabled before it is given a new state.
        _animator->SetEnabled(true);
        _animator->SetTrigger("Idle");
        _animator->SetBool("IsRunNormal", !_isStartFighting);
    }
    if (_ragdollControl) _ragdollControl->ActiveRagdoll(false);
    ShowHp();
}

}  // namespace Game6
