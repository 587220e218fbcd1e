// The walker's rules every frame, its drift, fall, win walk and revive.
#include "games/game10/PlayerControl.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Tw.h"
#include "gameplay/effects/RagdollControl.h"
#include "games/common/Feedback.h"
#include "games/common/MiniGameControl.h"
#include "games/game10/CameraControl.h"
#include "games/game10/PanelInGame.h"

namespace Game10 {

namespace {
/// Balance limits: past these the walker buzzes, past the outer ones it falls.
constexpr float kWarnHigh = 0.6f;
constexpr float kWarnLow = 0.4f;
// The limits count as outside: a balance of exactly 0.9 or 0.1 already falls.
constexpr float kFallHigh = 0.9f;
constexpr float kFallLow = 0.1f;
}  // namespace

void PlayerControl::Start() {
    _revive = Flow::OnReviveGranted([this] { OnRevive(); });
}

// The revive handler and the delayed calls hold a pointer to this walker, and the moves hold its
// transform, so they are cut off before it goes.
void PlayerControl::OnDestroy() {
    _revive.Disconnect();
    _fallMove.Kill();
    _fallLoss.Kill();
    _fallSplash.Kill();
    _winWalk.Kill();
    SceneSingleton::OnDestroy();
}

// Serves both the first start and a revive, so it resets what a fall leaves behind. The active
// flag has to be set before the drift starts, because the drift loop ends once it finds the flag
// false.
void PlayerControl::SetActive() {
    _isActive = true;
    _fallen = false;
    if (_animator) _animator->SetEnabled(true);
    if (_ragdollControl) _ragdollControl->ActiveRagdoll(false);
    _currentVal = 0.5f;
    // One drift sequence at a time: a second one would redraw the side twice as often.
    StopCoroutine(_drift);
    _drift = StartCoroutine(DriftSequence());
    if (CameraControl* cam = CameraControl::I()) cam->StartFollow();
    if (_animator) {
        _animator->SetTrigger("StartBalance");
        _animator->SetFloat("Balance", 0.5f);
    }
}

// The argument is a fraction despite its name: 0.15 turns a speed of 1 into 1.15. Repeated calls
// compound, so a second 0.15 gives 1.3225.
void PlayerControl::SpeedUp(float percent) {
    _speedMove *= 1 + percent;
}

// A draw may pick the same side again. The flag is tested only after a wait, so a stopped walker's
// loop can linger for up to one interval, and a quick revive must stop it explicitly.
Routine PlayerControl::DriftSequence() {
    while (_isActive) {
        _dirRandom = Random::Range(-1.0f, 1.0f) >= 0 ? 1 : -1;
        ++_driftDraws;
        co_await Wait(_timeRandomChangeDir);
    }
}

// Reports at most one press a frame, the first touch that has just begun, and asks the mouse only
// if there is none. The exact middle of the screen counts as right. On false, the argument is left
// unchanged.
bool PlayerControl::NewPress(bool& right) {
    const float width = static_cast<float>(Screen::width);
    if (width <= 0) return false;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.phase != TouchPhase::Began) continue;
        right = t.position.x / width >= 0.5f;
        return true;
    }
    if (!Input::GetMouseButtonDown(0)) return false;
    right = Input::mousePosition().x / width >= 0.5f;
    return true;
}

void PlayerControl::Update() {
    if (!_isActive || !Flow::Playing()) return;
    const float dt = Time::deltaTime;
    Transform* t = transform();
    Vector3 p = t->position();
    p.z += _speedMove * dt;
    t->SetPosition(p);

    // On the bank the walker only moves: drift and taps count from the plank's balancing start. By
    // default that is 2.5 units, or 2.5 seconds, after the walk begins.
    if (p.z >= _rangleBridge.x) {
        _currentVal += dt * static_cast<float>(_dirRandom) * _speedChangeDirRandom;
        bool right = false;
        if (NewPress(right)) {
            // The tap is scaled by the length of its frame. At 60 frames a second and strength 4
            // it moves the balance by about 0.067, which undoes roughly half a second of the
            // default drift of 0.12 a second.
            _currentVal += (right ? dt : -dt) * _speedChangeDirTap;
            if (_panel) _panel->PulseTap(right);
        }
    }
    if (_panel) {
        // Lights the side that helps: a balance below 0.5 is raised by a tap on the right.
        _panel->HighlightSide(_currentVal < 0.5f);
        _panel->UpdateValueBar(_currentVal);
    }
    if (_currentVal >= kWarnHigh || _currentVal <= kWarnLow) Feedback::Haptic(HapticTypes::LightImpact);
    if (_currentVal >= kFallHigh || _currentVal <= kFallLow) {
        // The frame that starts the fall checks no win: a level never reports both.
        Fall();
        return;
    }
    if (p.z >= _rangleBridge.y) Win();
    if (_animator) _animator->SetFloat("Balance", _currentVal);
}

void PlayerControl::PlaySplash(bool right) {
    GameObject* fx = right ? _fxSplash_R : _fxSplash_L;
    if (fx) {
        // Switching off first lets a splash still active from an earlier fall start again.
        fx->SetActive(false);
        fx->SetActive(true);
    }
    Feedback::Sfx(CategorySound::Fx_Splash);
}

// Clearing the active flag stops the walking rules, then three timers run side by side in unscaled
// time. By default the move lasts from 0.5 to 1.5 seconds, the loss is reported at 1 and the
// splash comes at 1.9. Their handles are kept so that a revive can cancel them.
void PlayerControl::Fall() {
    _isActive = false;
    // Decided now, a second before the loss is reported: the HUD leaves for the fall.
    MiniGameControl::SceneLevelDecided();
    _fallen = true;
    _fellRight = _currentVal >= 0.5f;
    const bool right = _fellRight;
    if (_animator) _animator->SetTrigger(right ? "Fall_R" : "Fall_L");
    Transform* t = transform();
    const Vector3 to{right ? _fallOffset.x : -_fallOffset.x, _fallOffset.y, t->position().z};
    _fallMove = Tw::Move(t, to, _fallMoveSeconds).SetDelay(_fallMoveDelay).SetUnscaled();
    _fallSplash = Tw::DelayedCall(_fallSplashDelay, [this, right] { PlaySplash(right); }).SetUnscaled();
    _fallLoss = Tw::DelayedCall(_fallLossDelay, [] {
                    Feedback::Sfx(CategorySound::Fx_Scream);
                    MiniGameControl::ReportSceneLoss();
                }).SetUnscaled();
}

void PlayerControl::Win() {
    _isActive = false;
    // The walk off the plank is the celebration's start.
    MiniGameControl::SceneLevelDecided();
    if (_animator) _animator->SetBool("IsRunNormal", true);
    Transform* t = transform();
    Feedback::StopMusic();
    Feedback::Named("win");
    _winWalk = Tw::Move(t, t->position() + Vector3{0, 0, _winWalkDistance}, _winWalkSeconds)
                   .SetEase(Ease::Linear)
                   .OnComplete([this] {
                       if (_animator) _animator->SetTrigger("Victory");
                       Tw::Rotate(transform(), Vector3{0, 180, 0}, _winTurnSeconds);
                       // Called only once the walk has ended, so the win is announced with the
                       // walker at its final place.
                       Flow::Win();
                   });
}

void PlayerControl::OnRevive() {
    // What the fall still had queued would drag the revived walker back into the water.
    _fallMove.Kill();
    _fallSplash.Kill();
    _fallLoss.Kill();
    StopCoroutine(_drift);
    // The gain compounds over revives: with a factor of 1.2, a strength of 4 becomes 4.8, then
    // 5.76.
    _speedChangeDirTap *= _reviveTapFactor;
    Transform* t = transform();
    // Keeps the distance already walked and undoes only the sideways and downward part of the
    // fall.
    t->SetPosition({0, 0, t->position().z});
    t->SetRotation(Quat::identity);
    SetActive();
}

}  // namespace Game10
