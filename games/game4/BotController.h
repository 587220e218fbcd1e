// The opponent: its throw animation and its launcher's random throws.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

#include <functional>

class Animator;
class BloodPS;
class CharacterSkin;

namespace Game4 {

class Ball;

/// The opponent's launcher: a new ball thrown in a random direction around its aim with a random force.
class BallFly : public Component {
public:
    Vector3 posCreateBall{0, 1, 0};
    Vector3 desiredBallLaunchAngle{45, 0, 0};
    float tiltRatio = 5;
    float forceValue = 10;
    float forceAllowance = 10;
    std::function<Ball*(const Vector3& at)> _makeBall;
    Ball* currentBall = nullptr;
    Vector3 dir{0, 0, 0};
    Vector3 rotatedVector{0, 0, 0};

    void CreateNewBall();
    void FlyRandom();
};

class BotController : public Component {
public:
    GameObject* ballInHand = nullptr;
    BallFly* ballFly = nullptr;
    CharacterSkin* characterSkin = nullptr;
    Animator* animator = nullptr;
    BloodPS* fxBlood = nullptr;
    BloodPS* bloodPS = nullptr;
    Transform* body = nullptr;
    /// Seconds from the start of the throw animation to the release.
    float _releaseDelay = 0.82f;

    void ThrowBall();
    void Win();
    void Lose();
};

}  // namespace Game4
