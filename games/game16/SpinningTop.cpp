// The spinning top challenge.
#include "games/game16/SpinningTop.h"

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Slider.h"
#include "games/common/Feedback.h"

#include <cmath>

namespace Game16 {

namespace {
/// Seconds from a good landing to the close, and from a bad one to the next attempt.
constexpr float kCloseDelay = 2;
constexpr float kReplayDelay = 1.5f;
}  // namespace

float InputSlider::Value() const {
    return slider ? slider->value() : 0;
}

// Runs the handle from start to end and back without end. With the default values it goes from 0
// to 1 in the first second and back to 0 in the next.
void InputSlider::AutoMovePoint() {
    _move.Kill();
    if (!slider) return;
    slider->SetValue(startValue);
    _move = Tw::Value<float>(startValue, endValue, duration, [s = slider](float v) { s->SetValue(v); })
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Yoyo)
                .SetTarget(this);
}

// Leaves the handle where it stood, so Value can still be read after the stop.
void InputSlider::StopMove() {
    _move.Kill();
}

void Spinning::Show() {
    gameObject()->SetActive(true);
}

void Spinning::Hide() {
    // The wander starts a new move whenever one completes, so it has to be stopped and not just
    // hidden.
    StopMove();
    gameObject()->SetActive(false);
}

void Spinning::StopMove() {
    _move.Kill();
}

// Holds the top at its start, ready for a throw. Clearing isTouchGround also ends the spin in
// Update, which needs both flags.
void Spinning::Init() {
    StopMove();
    // Until the next throw, touching the ground does not count as a landing.
    _thrown = false;
    isTouchGround = false;
    if (rb) {
        rb->SetKinematic(true);
        rb->SetVelocity({0, 0, 0});
        rb->SetAngularVelocity({0, 0, 0});
        rb->SetConstraints(RigidbodyConstraints::None);
    }
    transform()->SetEulerAngles(startRotation);
    transform()->SetPosition(startPos);
}

void Spinning::Throw(const Vector3& valueForce, bool spin) {
    canSpin = spin;
    isTouchGround = false;
    _thrown = true;
    if (!rb) return;
    rb->SetKinematic(false);
    rb->SetVelocity({0, 0, 0});
    // A good throw locks the physics rotation so the top lands upright; the spin is then applied
    // to the transform in Update. A bad throw leaves it free to tumble.
    rb->SetConstraints(spin ? RigidbodyConstraints::FreezeRotation : RigidbodyConstraints::None);
    // An impulse acts at once, and the speed it gives depends on the body's mass. The velocity was
    // cleared above, so nothing is added from before.
    rb->AddForce(valueForce, ForceMode::Impulse);
    Feedback::Sfx(CategorySound::Fx_Throw);
}

void Spinning::OnCollisionEnter(const Collision& collision) {
    // Only the first touch of the ground after a throw counts; later bounces and other objects are
    // ignored.
    if (!_thrown || isTouchGround || !collision.gameObject || !collision.gameObject->CompareTag("Ground")) return;
    isTouchGround = true;
    if (canSpin) AutoMove();
    if (onTouchGroundEvent) onTouchGroundEvent();
}

// Wanders by chaining moves: each one that completes picks the next. Targets are taken around the
// present position, not the landing point, so the top can drift further than moveRadius.
void Spinning::AutoMove() {
    const Vector3 p = transform()->position();
    // Height is kept. With moveRadius 1 and the top at x 2, the next x lies between 1 and 3.
    const Vector3 to{p.x + Random::Range(-moveRadius, moveRadius), p.y, p.z + Random::Range(-moveRadius, moveRadius)};
    _move = Tw::Move(transform(), to, Random::Range(intervalTimeToMove.x, intervalTimeToMove.y))
                .OnComplete([this] { AutoMove(); });
}

void Spinning::Update() {
    // A good top spins on its point once it has landed.
    if (canSpin && isTouchGround) transform()->Rotate({0, spinSpeed * Time::deltaTime, 0});
}

void SpinningTopChallenge::Init(std::function<void()> onComplete) {
    ChallengeBase::Init(std::move(onComplete));
    ShowCamera(CamType::SpinningChallenge);
    if (spinning) {
        // Set before any throw, since the landing is how this challenge learns that an attempt is
        // over.
        spinning->onTouchGroundEvent = [this] { SpinningTouchTheGround(); };
        spinning->Init();
    }
    isWin = false;
    _replay.Kill();
    _showInput.Kill();
    // The top, the canvas and the sliders wait until the camera has arrived. Throw needs the
    // canvas active, so no attempt can start earlier.
    _showInput = Tw::DelayedCall(BlendTime(), [this] {
                     if (_frozen) return;
                     if (spinning) spinning->Show();
                     if (playCanvas) playCanvas->SetActive(true);
                     if (selectIS) selectIS->AutoMovePoint();
                     if (correctIS) correctIS->AutoMovePoint();
                 }).SetTarget(this);
}

void SpinningTopChallenge::StopSliders() {
    if (selectIS) selectIS->StopMove();
    if (correctIS) correctIS->StopMove();
}

void SpinningTopChallenge::Throw() {
    if (_frozen || !inChallenge || !playCanvas || !playCanvas->activeInHierarchy()) return;
    // Both handles are stopped before they are compared below, so the result matches what the
    // player sees.
    StopSliders();
    // Hiding the canvas also blocks a second throw, until Replay shows it again.
    playCanvas->SetActive(false);
    dir = {Random::Range(-tiltRatio, tiltRatio), 3, 0};
    // Turns the launch direction by the set angle. With the default 45 degrees about x, an
    // untilted (0, 3, 0) becomes about (0, 2.12, 2.12), half up and half forward.
    rotatedVector = Quat::Euler(desiredBallLaunchAngle) * dir;
    // The result is settled here, before the top lands. With a range of 0.3, handles at 0.62 and
    // 0.40 win, while 0.80 and 0.40 do not. A missing slider counts as a miss.
    isWin = selectIS && correctIS && std::abs(selectIS->Value() - correctIS->Value()) <= rangeCorrectValue;
    const float length = Vec3::Magnitude(rotatedVector);
    // Reduced to length 1, so the random tilt changes the direction but not the strength.
    const Vector3 unit = length > 1e-5f ? rotatedVector / length : Vector3{0, 0, 0};
    // With the defaults, 10 give or take 10, the strength lies between 0 and 20.
    const float magnitude = Random::Range(forceValue - forceAllowance, forceValue + forceAllowance);
    if (spinning) spinning->Throw(unit * magnitude, isWin);
}

// Called by the top on landing. A good throw ends the challenge after a delay; a bad one leads to
// another attempt, with no limit on their number here.
void SpinningTopChallenge::SpinningTouchTheGround() {
    if (_frozen || !inChallenge) return;
    if (isWin) {
        Succeed(kCloseDelay);
        return;
    }
    _replay.Kill();
    _replay = Tw::DelayedCall(kReplayDelay, [this] { Replay(); }).SetTarget(this);
}

void SpinningTopChallenge::Replay() {
    if (_frozen || !inChallenge) return;
    // Takes the top back from where it fell to its start, held still again.
    if (spinning) spinning->Init();
    if (playCanvas) playCanvas->SetActive(true);
    if (selectIS) selectIS->AutoMovePoint();
    if (correctIS) correctIS->AutoMovePoint();
}

void SpinningTopChallenge::Setup() {
    // Stops the tweens that have this challenge as their target, so no delayed step acts after the
    // reset.
    Tw::Kill(this);
    _showInput.Kill();
    _replay.Kill();
    if (spinning) spinning->Hide();
    StopSliders();
    if (playCanvas) playCanvas->SetActive(false);
    if (cameraController) cameraController->SetCameraType(CamType::Play);
}

void SpinningTopChallenge::Close() {
    ChallengeBase::Close();
    _showInput.Kill();
    _replay.Kill();
    if (spinning) spinning->Hide();
    StopSliders();
    if (playCanvas) playCanvas->SetActive(false);
    if (cameraController) cameraController->SetCameraType(CamType::Play);
}

// Stops the input and the pending steps but leaves the canvas and the top in view. Setup or Close
// puts them away.
void SpinningTopChallenge::Freeze() {
    ChallengeBase::Freeze();
    _showInput.Kill();
    _replay.Kill();
    StopSliders();
}

}  // namespace Game16
