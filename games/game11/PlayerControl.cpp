// The climber's rules every frame: the fall, the stab, the swipe, the ground; the leap, the somersault and
// the revive.
#include "games/game11/PlayerControl.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tw.h"
#include "gameplay/behaviours/CameraManager.h"
#include "games/common/Feedback.h"
#include "games/game11/Game11Control.h"
#include "games/game11/Level.h"
#include "games/game11/PanelInGame.h"
#include "games/game11/StickTarget.h"

#include <cmath>

namespace Game11 {

namespace {
/// Seconds: the wait before a leap rises, and each move to or from the wall.
constexpr float kLeapWait = 0.25f;
constexpr float kDepthMove = 0.25f;
/// The failed stab: the pause at the stone before pulling back.
constexpr float kStonePause = 0.25f;
/// The camera's jolt at a stab: seconds, and the delay before it.
constexpr float kShakeSeconds = 0.25f;
constexpr float kShakeDelay = 0.25f;
/// The somersault: hop height, hops, seconds; the turn to the camera after it.
constexpr float kRollHeight = 0.5f;
constexpr float kRollSeconds = 1;
constexpr float kTurnSeconds = 0.25f;
/// Swipes are measured on the 1080 x 1920 design, whatever the screen.
constexpr float kReferenceHeight = 1920;
}  // namespace

void PlayerControl::Awake() {
    SceneSingleton::Awake();
    if (!_animator) _animator = GetComponentInChildren<Animator>();
    if (_animator) _animator->SetTrigger("Hang");
    _lastHang = transform()->position();
}

float PlayerControl::Leap(float dt, float swipeY, float seconds, float pos, float time) {
    if (!(seconds > 0)) return 0;
    const float val = dt * (swipeY * -pos * time / seconds);
    return std::isfinite(val) ? val : 0;
}

void PlayerControl::Update() {
    const float dt = Time::deltaTime;
    Transform* t = transform();
    if (_isFall) t->SetPosition(t->position() - t->up() * (_speedFlyDown * dt));
    if (!_isActive || !Flow::Playing()) return;
    Game11Control* control = Game11Control::I();
    // While a loss waits on the revive offer, touches belong to the offer.
    if (!control || !control->lossReported()) {
        if (IsFly()) {
            if (Input::GetMouseButtonDown(0)) Stab();
        } else {
            if (Input::GetMouseButtonDown(0)) {
                _posTouchOld = Input::mousePosition();
                _timeTouchOld = Time::time;
                _isStartCheckSwipe = true;
            }
            if (Input::GetMouseButtonUp(0) && _isStartCheckSwipe) {
                _isStartCheckSwipe = false;
                const float scale =
                    Screen::height > 0 ? kReferenceHeight / static_cast<float>(Screen::height) : 1;
                const float swipeY = (Input::mousePosition().y - _posTouchOld.y) * scale;
                const float val = Leap(dt, swipeY, static_cast<float>(Time::time - _timeTouchOld),
                                       _speedSwipePos, _speedSwipeTime);
                if (val > 0) Fly(val);
            }
        }
        if (_isFlyDown && !_isStopFly) {
            Vector3 p = t->position();
            p.y -= _speedFlyDown * dt;
            t->SetPosition(p);
        }
    }
    if (t->position().y <= 0) {
        if (_stickTarget) _stickTarget->SetActive(false);
        MiniGameControl::ReportSceneLoss();
    }
}

void PlayerControl::Stab() {
    if (CameraManager* cam = CameraManager::I()) cam->ShakeCamera(kShakeSeconds, kShakeDelay);
    if (_animator) _animator->SetTrigger("Stab");
    Transform* t = transform();
    // Every tween of the character goes: the wait before a rise, the rise, a pull back from stone. The
    // pull back is what would clear the hold on the fall, so the kill clears it.
    Tw::Kill(t);
    _isStopFly = false;
    if (_stickTarget && _stickTarget->IsCanStick()) {
        Hang();
        Tw::MoveZ(t, _posClimbFly.x, kDepthMove);
        return;
    }
    if (_panel) _panel->ShowWarning();
    _isStopFly = true;
    _isFlyUp = false;
    _isFlyDown = true;
    Tw::MoveZ(t, _posClimbFly.x, kDepthMove).OnComplete([this] {
        Feedback::Haptic(HapticTypes::Warning);
        Tw::MoveZ(transform(), _posClimbFly.y, kDepthMove).SetDelay(kStonePause).OnComplete([this] {
            _isStopFly = false;
        });
    });
}

void PlayerControl::Hang() {
    _isFlyUp = _isFlyDown = false;
    _isStartCheckSwipe = false;
    if (_stickTarget) _stickTarget->SetActive(false);
    const Vector3 p = transform()->position();
    _lastHang = {p.x, p.y, _posClimbFly.x};
}

void PlayerControl::Fly(float val) {
    if (_animator) _animator->SetTrigger("Withdraw");
    _isFlyUp = true;
    val = Mathf::Clamp(val, 0.0f, _disPer100m);
    Transform* t = transform();
    const Vector3 p = t->position();
    // The wait is a delay of the rise itself, so a stab that kills the character's tweens cancels both.
    Tw::Move(t, {p.x, p.y + val, _posClimbFly.y}, val / _speedFlyUp).SetDelay(kLeapWait).OnComplete([this] {
        _isFlyUp = false;
        _isFlyDown = true;
    });
    if (_stickTarget) _stickTarget->SetActive(true);
}

void PlayerControl::Fall() {
    SetActive(false);
    _isFall = true;
    if (_animator) _animator->SetTrigger("Withdraw");
    Tw::MoveZ(transform(), _posClimbFly.y, kDepthMove);
}

void PlayerControl::OnTriggerEnter(Collider* other) {
    if (_isActive && other && other->CompareTag("Check_Point")) RollToWin();
}

void PlayerControl::RollToWin() {
    Game11Control* control = Game11Control::I();
    // A win under way is never a time-out, and the HUD leaves for the somersault.
    if (control) {
        control->StopClock();
        control->LevelDecided();
    }
    SetActive(false);
    Transform* t = transform();
    Tw::Kill(t);
    if (_stickTarget) _stickTarget->SetActive(false);
    if (_stickRender) _stickRender->SetActive(false);
    if (_animator) _animator->SetTrigger("Somersault");
    const Level* level = control ? control->level() : nullptr;
    Vector3 to = t->position();
    if (level && level->PosRoll()) {
        to = level->PosRoll()->position();
    } else {
        Debug::LogWarning(
            "Climb: the map has no Level object with a landing point; the roll ends where the "
            "character is");
    }
    Tw::Jump(t, to, kRollHeight, 1, kRollSeconds).SetEase(Ease::Linear).OnComplete([this] {
        Tw::Rotate(transform(), Vector3{0, 180, 0}, kTurnSeconds);
        if (_animator) _animator->SetTrigger("Victory");
        Flow::Win();
    });
}

void PlayerControl::ReviveAtHang() {
    Transform* t = transform();
    Tw::Kill(t);
    _isFlyUp = _isFlyDown = _isStopFly = _isFall = _isStartCheckSwipe = false;
    t->SetPosition(_lastHang);
    t->SetRotation(Quat::identity);
    if (_stickTarget) _stickTarget->SetActive(false);
    if (_stickRender) _stickRender->SetActive(true);
    if (_animator) _animator->SetTrigger("Hang");
    SetActive(true);
}

}  // namespace Game11
