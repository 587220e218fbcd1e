// A marble: thrown once, watched until it rests, and counted while it lies in the hole.
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"

class Rigidbody;

namespace Game4 {

/// Counts for its side while inside the "Hole" volume. A thrown ball is watched from `_watchDelay` after
/// the throw; it is at rest once its speed is at most `_restSpeed`, once it has fallen below the field,
/// or `_watchLimit` seconds after watching began whatever it does, so no throw can stall the game.
class Ball : public Component {
public:
    GameObject* _trail = nullptr;
    bool isEnemy = false;
    /// A ball pre-placed by the layout: it counts for the opponent but was never thrown.
    bool isPlaced = false;
    Rigidbody* _rigidbody = nullptr;
    bool _isStop = true;

    float _watchDelay = 1;
    float _restSpeed = 0.5f;
    float _watchLimit = 8;
    /// World height under which the ball is off the field.
    float _belowY = -2;

    /// A thrown ball came to rest.
    inline static StaticEvent<> OnStopEvent;

    void ThrowBall(const Vector3& valueForce);
    /// Thrown and not yet at rest.
    bool moving() const { return _thrown && !_isStop; }
    bool inHole() const { return _inHole; }
    bool belowField() const;
    /// At rest as the end of the game reads it: waiting to be thrown, at most `_restSpeed`, or off the field.
    bool settled() const;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    void OnCollisionEnter(const Collision& c) override;

private:
    bool _thrown = false;
    bool _inHole = false;
    /// The rest was reported (once per throw).
    bool _stopRaised = false;
    /// Seconds since the throw, on game time.
    float _sinceThrow = 0;
};

/// Pulls a slow ball toward rest every physics step.
class FakeFriction : public Component {
public:
    float _friction = 1;
    Rigidbody* _rigidbody = nullptr;

protected:
    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace Game4
