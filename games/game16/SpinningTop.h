// The spinning top: a moving marker is stopped against a moving target zone; a good stop throws the top
// so that it lands spinning upright.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "games/game16/Challenge.h"

#include <functional>

class GameObject;
class Rigidbody;
class Slider;

namespace Game16 {

/// A slider whose handle runs back and forth by itself.
class InputSlider : public Component {
public:
    Slider* slider = nullptr;
    /// Seconds a sweep.
    float duration = 1;
    float startValue = 0;
    float endValue = 1;

    float Value() const;
    void AutoMovePoint();
    void StopMove();

private:
    Tween _move;
};

/// The top: held still until thrown, then free; a good throw spins upright and wanders about.
class Spinning : public Component {
public:
    Rigidbody* rb = nullptr;
    float moveRadius = 1;
    /// Seconds of one wander, drawn in this range.
    Vector2 intervalTimeToMove{0.1f, 1};
    Vector3 startRotation{0, 0, 0};
    Vector3 startPos{0, 0, 0};
    /// Degrees a second of its spin once it has landed well.
    float spinSpeed = 720;
    std::function<void()> onTouchGroundEvent;
    bool canSpin = false;
    bool isTouchGround = false;

    void Show();
    void Hide();
    void Init();
    void Throw(const Vector3& valueForce, bool spin);
    void AutoMove();
    void StopMove();

protected:
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    Tween _move;
    bool _thrown = false;
};

class SpinningTopChallenge : public ChallengeBase {
public:
    Spinning* spinning = nullptr;
    GameObject* playCanvas = nullptr;
    InputSlider* selectIS = nullptr;
    InputSlider* correctIS = nullptr;
    float rangeCorrectValue = 0.3f;
    Vector3 desiredBallLaunchAngle{45, 0, 0};
    float tiltRatio = 5;
    float forceValue = 10;
    float forceAllowance = 10;
    Vector3 dir{0, 0, 0};
    Vector3 rotatedVector{0, 0, 0};
    bool isWin = false;

    void Init(std::function<void()> onComplete) override;
    void Setup() override;
    void Close() override;
    void Freeze() override;
    const char* Kind() const override { return "SpinningTop"; }

    /// The throw button.
    void Throw();
    void Replay();
    void SpinningTouchTheGround();

private:
    void StopSliders();
    Tween _showInput;
    Tween _replay;
};

}  // namespace Game16
