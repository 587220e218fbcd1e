// Stone throwing: a swinging arrow is stopped by a tap to throw a stone at a standing target; the challenge
// is cleared when the target falls over.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "games/game16/Challenge.h"

#include <functional>

class GameObject;
class Rigidbody;
class Transform;

namespace Game16 {

/// The swinging arrow: its pivot swings about its own z axis between two angles, back and forth.
class InputThrowBall : public Component {
public:
    Transform* arrowPivot = nullptr;
    Transform* arrowHead = nullptr;
    float minAngle = -10;
    float maxAngle = 50;
    /// Seconds a swing.
    float rotateTime = 1.2f;
    /// Degrees either side of 0 that count as a good throw.
    float correctAngle = 5;
    /// The arrow's angle at the last throw, (-180, 180].
    float angleZ = 0;
    std::function<void(Vector3)> onThrowEvent;

    bool IsCorrectAngle() const;
    /// The arrow's angle now, (-180, 180] (what the player sees).
    float AngleNow() const;
    void Setup();
    void Close();
    /// A tap on the throw input.
    void OnThrow();

private:
    Tween _swing;
};

/// The stone: kinematic at rest, thrown by an impulse, reporting when it has come to rest.
class Ball : public Component {
public:
    Rigidbody* _rigidbody = nullptr;
    float rotationRatio = 0.02f;
    bool _isStop = true;
    bool _isFinish = false;
    bool _isStarted = false;
    float _rotation = 1;
    /// Fraction of the speed lost per second once it is slow (1 m/s or less), so it always settles.
    float _friction = 2;
    std::function<void()> onStopEvent;

    void Init(const Vector3& pos);
    void ThrowBall(const Vector3& valueForce);
    /// Throws so far (each one an impulse).
    int throws() const { return _throws; }

protected:
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    Tween _settle;
    int _throws = 0;
};

/// A trigger near the target's top: it meets the ground only once the target lies down.
class CheckFall : public Component {
public:
    std::function<void()> onFallEvent;

protected:
    void OnTriggerEnter(Collider* other) override;
};

class StoneThrowingChallenge : public ChallengeBase {
public:
    GameObject* playCanvas = nullptr;
    InputThrowBall* inputThrowBall = nullptr;
    Transform* ballPos = nullptr;
    Ball* ball = nullptr;
    Vector3 desiredBallLaunchAngle{0, 45, 0};
    float forceRatio = 8.84f;
    Vector3 dir{0, 0, 0};
    Transform* target = nullptr;
    Rigidbody* targetBody = nullptr;
    CheckFall* checkFall = nullptr;
    Vector3 targetPos{0, 0, 0};
    Vector3 targetRotation{0, 0, 0};
    Vector3 rotatedVector{0, 0, 0};
    bool isFell = false;

    void Init(std::function<void()> onComplete) override;
    void Setup() override;
    void Close() override;
    void Freeze() override;
    const char* Kind() const override { return "StoneThrowing"; }

    void ThrowBall(Vector3 aim);
    void WrongAngleThrowBall();
    void StopBall();
    void TargetFall();

private:
    void RemoveHandlers();
    void PutTargetBack();
    void Rearm(float delay);
    Tween _delayInput;
    Tween _showInput;
};

}  // namespace Game16
