// The marble's throw, its watch until rest, its counting in the hole, and the friction that stops it.
#include "games/game4/Ball.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "games/common/Feedback.h"
#include "games/game4/Game4Control.h"

namespace Game4 {

namespace {
const std::string kHoleTag = "Hole";
const std::string kGroundTag = "Ground";
/// A watched ball this slow hides its trail.
constexpr float kTrailSpeed = 1;
}  // namespace

// Takes the body on the same object unless one was assigned.
void Ball::Awake() {
    if (!_rigidbody) _rigidbody = GetComponent<Rigidbody>();
}

void Ball::ThrowBall(const Vector3& valueForce) {
    if (!_rigidbody) return;
    // The body has to leave the kinematic state before the push, since a kinematic body ignores
    // forces.
    _rigidbody->SetKinematic(false);
    _rigidbody->AddForce(valueForce, ForceMode::Impulse);
    _thrown = true;
    _isStop = true;  // not watched until the delay has passed
    // Clearing the flag and the timer together lets LateUpdate report this throw's rest once,
    // timed from now.
    _stopRaised = false;
    _sinceThrow = 0;
    if (_trail) _trail->SetActive(true);
    Feedback::Sfx(CategorySound::Fx_ThrowBall);
}

bool Ball::belowField() const {
    return transform()->position().y < _belowY;
}

// Reads the body's present speed, not the reported stop, so a resting ball that another one knocks
// away counts as unsettled again until it slows down. A kinematic ball, such as one waiting to be
// thrown, is settled.
bool Ball::settled() const {
    if (belowField()) return true;
    return !_rigidbody || _rigidbody->isKinematic() || glm::length(_rigidbody->velocity()) <= _restSpeed;
}

void Ball::Update() {
    if (_thrown) _sinceThrow += Time::deltaTime;
}

void Ball::LateUpdate() {
    if (!_thrown || _stopRaised) return;
    // A ball just released may still be slow, and without this delay it could be taken for one at
    // rest.
    if (_sinceThrow < _watchDelay) return;
    const float speed = _rigidbody ? glm::length(_rigidbody->velocity()) : 0.0f;
    if (_trail && speed <= kTrailSpeed && _trail->activeSelf()) _trail->SetActive(false);
    // With the defaults of 1 and 8, a ball that keeps rolling is reported as stopped 9 seconds
    // after the throw.
    const bool timedOut = _sinceThrow >= _watchDelay + _watchLimit;
    if (speed <= _restSpeed || belowField() || timedOut) {
        _isStop = true;
        // Set before the event goes out, so a listener that throws this ball again is not
        // overwritten afterwards.
        _stopRaised = true;
        OnStopEvent.Invoke();
    } else {
        _isStop = false;
    }
}

void Ball::OnTriggerEnter(Collider* other) {
    // The _inHole flag pairs each +1 with one -1: a second enter without an exit is ignored, so
    // one ball cannot count twice.
    if (!other || !other->gameObject()->CompareTag(kHoleTag) || _inHole) return;
    _inHole = true;
    if (Game4Control* c = Game4Control::I()) c->BallInHole(*this, +1);
}

void Ball::OnTriggerExit(Collider* other) {
    // An exit counts just for a ball that was counted in, so the score cannot be lowered by a ball
    // that never raised it.
    if (!other || !other->gameObject()->CompareTag(kHoleTag) || !_inHole) return;
    _inHole = false;
    if (Game4Control* c = Game4Control::I()) c->BallInHole(*this, -1);
}

void Ball::OnCollisionEnter(const Collision& c) {
    if (_thrown && c.gameObject && c.gameObject->CompareTag(kGroundTag))
        Feedback::Sfx(CategorySound::Fx_BallDrop);
}

void FakeFriction::Awake() {
    if (!_rigidbody) _rigidbody = GetComponent<Rigidbody>();
}

void FakeFriction::FixedUpdate() {
    if (!_rigidbody || _rigidbody->isKinematic()) return;
    const Vector3 v = _rigidbody->velocity();
    // Faster balls are left alone, so a throw keeps its force and the drag acts just on the final
    // roll.
    if (glm::length(v) > 1) return;
    // The share of speed lost in this step. With a friction of 1 and a step of 0.02 s it is 0.02,
    // so 98% of the speed stays. The clamp stops a large friction from making the factor negative,
    // which would turn the ball round.
    const float k = Mathf::Clamp01(Time::fixedDeltaTime * _friction);
    // Spin is cut by the same share as speed, so the ball does not go on turning while its
    // movement dies away.
    _rigidbody->SetVelocity(v * (1 - k));
    _rigidbody->SetAngularVelocity(_rigidbody->angularVelocity() * (1 - k));
}

}  // namespace Game4
