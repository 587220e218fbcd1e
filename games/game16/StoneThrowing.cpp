// The stone throwing challenge: the arrow, the stone, the fall check and the challenge's flow.
#include "games/game16/StoneThrowing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tw.h"
#include "games/common/Feedback.h"

#include <algorithm>
#include <cmath>

namespace Game16 {

namespace {
/// Seconds after a throw before the stone may count as at rest (it leaves the hand slowly).
constexpr float kSettleDelay = 1;
/// m/s: at rest, and slow enough for the trail to go.
constexpr float kRestSpeed = 0.5f;
// Bound at or below which Ball::FixedUpdate brakes the stone. It must stay above kRestSpeed, so
// that the braking carries a slow stone down through 0.5, where Ball::LateUpdate takes it as at
// rest.
constexpr float kSlowSpeed = 1;
/// Seconds before the input returns after a stone at rest, and after a throw outside the good band.
constexpr float kRestRearm = 1;
constexpr float kWrongRearm = 2;
/// Seconds from the target's fall to the close.
constexpr float kCloseDelay = 1;

// Brings an angle into (-180, 180]. fmod keeps the sign and leaves less than a full turn either
// way, so one correction is enough: 350 becomes -10, 540 becomes 180, and -180 becomes 180.
float Wrapped(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}
}  // namespace

bool InputThrowBall::IsCorrectAngle() const {
    // Judges the angle stored at the last throw, not the live arrow. Both ends count: with
    // correctAngle at 5, -5 and 5 are still good.
    return std::abs(angleZ) <= correctAngle;
}

float InputThrowBall::AngleNow() const {
    return arrowPivot ? Wrapped(arrowPivot->localEulerAngles().z) : 0;
}

void InputThrowBall::Setup() {
    gameObject()->SetActive(true);
    if (!arrowPivot) return;
    // A second Setup must not leave two tweens turning the same pivot.
    _swing.Kill();
    arrowPivot->SetLocalEulerAngles({0, 0, minAngle});
    // The endless swing runs from one opening to its Close. Rearm only shows the input again
    // without calling Setup, so later throws use this same tween.
    _swing = Tw::LocalRotateZLinear(arrowPivot, minAngle, maxAngle, rotateTime)
                 .SetEase(Ease::Linear)
                 .SetLoops(-1, LoopType::Yoyo);
}

void InputThrowBall::Close() {
    _swing.Kill();
    gameObject()->SetActive(false);
}

void InputThrowBall::OnThrow() {
    if (!gameObject()->activeInHierarchy() || !arrowPivot || !arrowHead) return;
    // The length counts as well as the direction: the challenge scales this vector into the
    // impulse, so a longer arrow throws harder.
    const Vector3 aim = arrowHead->position() - arrowPivot->position();
    // Must be stored before the event goes out, because the challenge's handler asks
    // IsCorrectAngle during the call.
    angleZ = AngleNow();
    if (onThrowEvent) onThrowEvent(aim);
}

void Ball::Awake() {
    if (!_rigidbody) _rigidbody = GetComponent<Rigidbody>();
}

void Ball::Init(const Vector3& pos) {
    // A stone that has felled its target stays where it is. The challenge's Init clears the flag
    // before it calls this.
    if (_isFinish) return;
    // A settle call left from the last throw would clear _isStop on the waiting stone, and
    // LateUpdate would then report a stop without a throw.
    _settle.Kill();
    _isStarted = false;
    if (_rigidbody) {
        _rigidbody->SetKinematic(true);
        _rigidbody->SetVelocity({0, 0, 0});
        _rigidbody->SetAngularVelocity({0, 0, 0});
    }
    transform()->SetPosition(pos);
    transform()->SetRotation(Quat::identity);
    _isStop = true;
}

void Ball::ThrowBall(const Vector3& valueForce) {
    _isStarted = true;
    _rotation = 1;
    ++_throws;
    if (_rigidbody) {
        // The body has to leave the kinematic state first, since forces don't move a kinematic
        // body.
        _rigidbody->SetKinematic(false);
        _rigidbody->AddForce(valueForce, ForceMode::Impulse);
    }
    Feedback::Sfx(CategorySound::Fx_Throw);
    _settle.Kill();
    // _isStop is still true from Init during this second, which holds back both the braking and
    // the rest check. The call then lets them start and ends the scripted spin.
    _settle = Tw::DelayedCall(kSettleDelay, [this] {
                  _isStop = false;
                  _isStarted = false;
              }).SetTarget(this);
}

void Ball::FixedUpdate() {
    if (!_rigidbody || _isStop) return;
    const Vector3 v = _rigidbody->velocity();
    if (Vec3::Magnitude(v) > kSlowSpeed) return;
    // With a fixed step of 0.02 s and _friction at 2, k is 0.04, so each step keeps 96% of the
    // speed. The clamp stops a large step or friction from reversing the motion.
    const float k = std::clamp(Time::fixedDeltaTime * _friction, 0.0f, 1.0f);
    _rigidbody->SetVelocity(v * (1 - k));
    _rigidbody->SetAngularVelocity(_rigidbody->angularVelocity() * (1 - k));
}

void Ball::LateUpdate() {
    if (_isStarted) {
        // The turn grows from frame to frame: with the default ratio it is 1.02 on the first frame
        // after a throw, then 1.04, and so on.
        _rotation += rotationRatio;
        transform()->Rotate({_rotation, 0, 0});
    }
    if (_isStop || !_rigidbody) return;
    if (Vec3::Magnitude(_rigidbody->velocity()) <= kRestSpeed) {
        // Set before the callback, so one throw reports one stop; the next report needs a new
        // throw and its settle delay.
        _isStop = true;
        _isStarted = false;
        if (onStopEvent) onStopEvent();
    }
}

void Ball::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->CompareTag("Ground")) {
        Feedback::Sfx(CategorySound::Fx_BallDrop);
    } else if (other->CompareTag("Player_Collect")) {
        Feedback::Haptic(HapticTypes::LightImpact);
        Feedback::Sfx(CategorySound::Fx_CollideRock);
    }
}

void CheckFall::OnTriggerEnter(Collider* other) {
    // Can fire more than once as the target rocks on the ground; TargetFall ignores the repeats
    // through isFell.
    if (other && other->CompareTag("Ground") && onFallEvent) onFallEvent();
}

void StoneThrowingChallenge::Init(std::function<void()> onComplete) {
    ChallengeBase::Init(std::move(onComplete));
    if (inputThrowBall) inputThrowBall->onThrowEvent = [this](Vector3 aim) { ThrowBall(aim); };
    if (ball) ball->onStopEvent = [this] { StopBall(); };
    if (checkFall) {
        checkFall->onFallEvent = [this] { TargetFall(); };
        checkFall->gameObject()->SetActive(true);
    }
    PutTargetBack();
    _delayInput.Kill();
    ShowCamera(CamType::ThrowChallenge);
    isFell = false;
    if (ball) {
        // Must be cleared before ball->Init, which returns at once while it is set.
        ball->_isFinish = false;
        if (ballPos) ball->Init(ballPos->position());
    }
    _showInput.Kill();
    // Input and stone appear only after the camera's blend time. The tween's target is this
    // challenge, which is how Tw::Kill(this) in Setup reaches it.
    _showInput = Tw::DelayedCall(BlendTime(), [this] {
                     if (_frozen) return;
                     if (playCanvas) playCanvas->SetActive(true);
                     if (inputThrowBall) inputThrowBall->Setup();
                     if (ball) ball->gameObject()->SetActive(true);
                 }).SetTarget(this);
}

// The handlers capture this challenge. Without them a late throw, stop or fall no longer reaches
// it, and Init must run again before the next play.
void StoneThrowingChallenge::RemoveHandlers() {
    if (inputThrowBall) inputThrowBall->onThrowEvent = nullptr;
    if (ball) ball->onStopEvent = nullptr;
    if (checkFall) checkFall->onFallEvent = nullptr;
}

void StoneThrowingChallenge::PutTargetBack() {
    if (!target) return;
    target->gameObject()->SetActive(true);
    if (targetBody) {
        // Clears what is left of an earlier topple, which would otherwise tip the target again as
        // soon as it stands.
        targetBody->SetVelocity({0, 0, 0});
        targetBody->SetAngularVelocity({0, 0, 0});
    }
    target->SetPosition(targetPos);
    target->SetEulerAngles(targetRotation);
}

void StoneThrowingChallenge::Setup() {
    // The pending close, replays and the delayed input of the failed opening die with it.
    Tw::Kill(this);
    _delayInput.Kill();
    _showInput.Kill();
    RemoveHandlers();
    if (checkFall) checkFall->gameObject()->SetActive(false);
    if (inputThrowBall) inputThrowBall->Close();
    if (ball) ball->gameObject()->SetActive(false);
    if (playCanvas) playCanvas->SetActive(false);
    PutTargetBack();
    if (cameraController) cameraController->SetCameraType(CamType::Play);
}

void StoneThrowingChallenge::Close() {
    ChallengeBase::Close();
    _delayInput.Kill();
    _showInput.Kill();
    RemoveHandlers();
    if (checkFall) checkFall->gameObject()->SetActive(false);
    if (inputThrowBall) inputThrowBall->Close();
    if (ball) ball->gameObject()->SetActive(false);
    // Unlike Setup, which leaves the target standing for another opening, the close hides it;
    // PutTargetBack shows it again.
    if (target) target->gameObject()->SetActive(false);
    if (playCanvas) playCanvas->SetActive(false);
    if (cameraController) cameraController->SetCameraType(CamType::Play);
}

void StoneThrowingChallenge::Freeze() {
    ChallengeBase::Freeze();
    // No pending timer may bring the input back while frozen. Events from the stone and the
    // trigger still arrive, so their handlers test _frozen themselves.
    _delayInput.Kill();
    _showInput.Kill();
}

void StoneThrowingChallenge::ThrowBall(Vector3 aim) {
    if (isFell || _frozen) return;
    dir = {aim.x, aim.y, aim.x};
    // An aim below the horizontal throws nothing and leaves the input open for another tap.
    if (aim.y < 0) return;
    if (inputThrowBall) inputThrowBall->gameObject()->SetActive(false);
    // Equal x and z put the aim on the diagonal, and the default 45 degree turn about y lays it
    // along one horizontal axis, 1.414 times as long. An aim of (0.6, 0.8) gives 0.85 across and
    // 0.8 up, or about 7.5 and 7.1 after forceRatio.
    rotatedVector = Quat::Euler(desiredBallLaunchAngle) * Vector3{aim.x, std::min(aim.y, 1000.0f), aim.x};
    rotatedVector = rotatedVector * forceRatio;
    if (ball) ball->ThrowBall(rotatedVector);
    // A throw outside the band starts its 2 s wait at once. If the stone comes to rest before that
    // ends, StopBall replaces the wait with its own 1 s.
    if (inputThrowBall && !inputThrowBall->IsCorrectAngle()) WrongAngleThrowBall();
}

void StoneThrowingChallenge::Rearm(float delay) {
    _delayInput.Kill();
    _delayInput = Tw::DelayedCall(delay, [this] {
                      if (_frozen || isFell) return;
                      // The stone goes back to the hand before the input opens, so the next tap
                      // throws from ballPos.
                      if (ball && ballPos) ball->Init(ballPos->position());
                      if (inputThrowBall) inputThrowBall->gameObject()->SetActive(true);
                  }).SetTarget(this);
}

void StoneThrowingChallenge::WrongAngleThrowBall() {
    if (isFell || _frozen) return;
    Rearm(kWrongRearm);
}

void StoneThrowingChallenge::StopBall() {
    if (isFell || _frozen) return;
    Rearm(kRestRearm);
}

void StoneThrowingChallenge::TargetFall() {
    // A target that topples under the revive offer is no success.
    if (isFell || _frozen || !inChallenge) return;
    // From here on throws, stops and further ground contacts are ignored, and the killed timer
    // can't reopen the input before the close.
    isFell = true;
    _delayInput.Kill();
    if (ball) ball->_isFinish = true;
    Succeed(kCloseDelay);
}

}  // namespace Game16
