// The opponent's duel.
#include "games/game6/EnemyControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "gameplay/effects/BloodPS.h"
#include "gameplay/effects/RagdollControl.h"
#include "games/common/Feedback.h"
#include "games/game6/DetectorAnimationEvent.h"
#include "games/game6/Game6Control.h"
#include "games/game6/PanelInGame.h"
#include "games/game6/PlayerControl.h"

namespace Game6 {

namespace {
/// Health below this counts as none.
constexpr float kGoneHP = 1e-4f;
constexpr float kDiePush = 2500;
// A missing controller counts as stopped, so the slapping loop ends instead of running without
// one.
bool FightStopped() {
    Game6Control* c = Game6Control::I();
    return !c || c->FightStop;
}
}  // namespace

void EnemyControl::Start() {
    if (_detectorAnimEvent) _detectorAnimEvent->Regist([this](std::string_view s) { OnFinishHit(s); });
}

void EnemyControl::RunToPlayer(const Vector3& pos) {
    StartCoroutine(Run(pos));
}

Routine EnemyControl::Run(Vector3 to) {
    if (_animator) _animator->SetBool("IsRunNormal", true);
    const Vector3 from = transform()->position();
    transform()->LookAt({to.x, from.y, to.z});
    for (float t = 0; t < _runSeconds; t += Time::deltaTime) {
        transform()->SetPosition(from + (to - from) * (t / _runSeconds));
        co_await NextFrame();
    }
    // The loop stops short of the goal: with 0.3 s frames and a 1 s run its last step is at 0.9,
    // so the exact spot is set here.
    transform()->SetPosition(to);
    transform()->SetEulerAngles({0, 180, 0});  // facing the player
    if (_animator) {
        _animator->SetBool("IsRunNormal", false);
        _animator->SetTrigger("Idle");
    }
}

void EnemyControl::StartFight() {
    // Two loops at once would double the slaps, so the one before is stopped first.
    StopCoroutine(_crFight);
    _isActive = true;
    _actionDone = true;
    _inActionFinal = false;
    _crFight = StartCoroutine(IE_Fight());
}

void EnemyControl::StopFight() {
    _isActive = false;
    _actionDone = false;
    StopCoroutine(_crFight);
}

// One pass is one slap. _actionDone is cleared when a slap starts and set by OnFinishHit when it
// lands, so the next one waits for it. The finishing branch halts the duel before its slap lands
// and then leaves the loop.
Routine EnemyControl::IE_Fight() {
    while (_isActive && Flow::Playing() && !FightStopped()) {
        co_await WaitUntil([this] { return _actionDone || !_isActive; });
        if (!_isActive || FightStopped()) break;
        _actionDone = false;
        PlayerControl* player = PlayerControl::I();
        // At 0.1 damage, a player with 0.08 health gets the finishing slap and one with 0.25 an
        // ordinary one.
        if (player && player->CurrentHP() <= _damage) {
            if (_animator) _animator->SetTrigger("FinishSlap");
            if (player->_playerFighting) player->_playerFighting->SetActive(false);
            if (Game6Control* c = Game6Control::I()) c->FightStop = true;
            _isActive = false;
            _inActionFinal = true;
            _wasFinal = true;
            const double started = Time::time;
            co_await WaitUntil(
                [this, started] { return !_inActionFinal || Time::time - started >= _slapLandSeconds; });
            if (_inActionFinal && !_dead) OnFinishHit("Hit");
            break;
        }
        _wasFinal = false;
        if (_animator) _animator->SetTrigger("Slap");
        // A slap whose clip was cut before its "Hit" lands at the clip's end, so the duel never stalls.
        const double started = Time::time;
        // The interval is the shortest time between slaps: with 0.5 s, a hit landing at 0.3 s
        // gives the next slap at 0.5 s, one landing at 0.8 s delays it to 0.8 s, and a lost one is
        // landed at 1.2 s.
        co_await Wait(_interval);
        co_await WaitUntil([this, started] {
            return _actionDone || !_isActive || Time::time - started >= _slapLandSeconds;
        });
        if (!_actionDone && _isActive && !_dead) OnFinishHit("Hit");
    }
}

// Reached from the clip's event and from IE_Fight's time limit alike. Other event names are
// ignored, and a dead opponent's late hit does nothing.
void EnemyControl::OnFinishHit(std::string_view str) {
    if (str != "Hit" || _dead) return;
    _actionDone = true;
    _inActionFinal = false;
    Feedback::Sfx(CategorySound::Fx_Slap);
    PlayerControl* player = PlayerControl::I();
    if (!player) return;
    player->TakeDamage(_damage);
    // A finishing slap the player survives (the booster lifted its health during the wind-up) resumes
    // the duel as a revive would, without the health.
    if (_wasFinal && !player->dead())
        if (Game6Control* c = Game6Control::I()) c->ResumeDuel();
    _wasFinal = false;
}

void EnemyControl::TakeDamage(float dmg) {
    // Slaps against it don't count during its finishing wind-up, so that slap can't be interrupted
    // by a win.
    if (_inActionFinal) return;
    _currentHP -= dmg;
    if (_currentHP < kGoneHP) _currentHP = 0;  // sums of slaps drift in float: 1 - 5 x 0.2 is not quite 0
    if (_fxBlood) _fxBlood->ShowYOffsetAndPause(transform(), 1.4f);
    Game6Control* c = Game6Control::I();
    if (_currentHP <= 0) {
        _currentHP = 0;
        Die();
        Flow::Win();
    } else if (!FightStopped() && _animator && (_actionDone || !_isActive)) {
        // Reached between its own slaps or while inactive; a flinch during a slap could cut the
        // clip before its "Hit".
        _animator->SetTrigger("GetSlap");
    }
    if (c && c->MyPanelInGame) c->MyPanelInGame->EnemyHPBar()->UpdateUI(_currentHP);
}

void EnemyControl::Die() {
    _dead = true;
    StopFight();
    if (_animator) _animator->SetEnabled(false);
    if (_ragdollControl) {
        _ragdollControl->ActiveRagdoll(true);
        // It faces the player, so a push against its forward throws it back, away from the slap.
        _ragdollControl->AddForce(-kDiePush * transform()->forward());
    }
    Feedback::Sfx(CategorySound::Fx_DieSlap);
}

void EnemyControl::Win() {
    StopFight();
    if (_animator) _animator->SetBool("IsWin", true);
}

}  // namespace Game6
