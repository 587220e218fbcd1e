// The two groups of the race: the player's, carried along its path with its teammates and stopped at each
// checkpoint for a challenge, and the rival group, which pauses at its own checkpoints for random times.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "games/common/SceneInstance.h"

#include <vector>

class Animator;
class AudioSource;
class Collider;
class GameObject;
class SplineFollower;

namespace Game16 {

class CameraController;
class ChallengeBase;

enum class DieType { None = 0, InRoad = 1, Challenge1 = 2, Challenge2 = 3, Challenge3 = 4, Challenge4 = 5 };

/// A member of a group: its running, idle and victory animations.
class BotController : public Component {
public:
    Animator* animator = nullptr;

    void AnimRunNormal(bool run);
    void AnimVictory();
    void Live();
};

/// The player's figure, whose path follower carries the whole group.
class CharacterMovement : public BotController {
public:
    SplineFollower* splineFollower = nullptr;

    void Move();
    void StopMove();
    void SetDistance(float distance);
};

class PlayerController : public SceneSingleton<PlayerController> {
public:
    CharacterMovement* characterMovement = nullptr;
    std::vector<BotController*> botControllers;
    GameObject* boosterSpeedInGame = nullptr;
    /// The run's three challenges, in checkpoint order.
    std::vector<ChallengeBase*> challenges;
    /// Path fractions where a revived group restarts, one per challenge.
    std::vector<float> distanceForChallenges;
    CameraController* cameraController = nullptr;
    AudioSource* audioSource = nullptr;
    DieType dieType = DieType::None;
    bool isMoving = false;
    bool playChallenge = false;
    int checkPoint = 0;

    void Init();
    void SetChallenges(std::vector<ChallengeBase*> list) { challenges = std::move(list); }
    void Move();
    void StopMove();
    /// At the finish.
    void Win();
    /// The completion every challenge calls when cleared.
    void FinishChallenge();
    void Revive();
    void Lose();
    void AddMoreTime(int seconds);
    /// The group entered a checkpoint trigger (the player's figure's collider did).
    void EnterCheckPoint();
    /// Checkpoints entered and ignored (a challenge open, or none left).
    int ignoredCheckPoints() const { return _ignored; }

private:
    Tween _resume;
    int _ignored = 0;
    bool _won = false;
};

/// On the player's figure: hands its checkpoint triggers to the group.
class CheckPointSensor : public Component {
protected:
    void OnTriggerEnter(Collider* other) override;
};

class BotSixLegs : public SceneSingleton<BotSixLegs> {
public:
    SplineFollower* splineFollower = nullptr;
    std::vector<BotController*> botControllers;
    /// Seconds of a pause at a checkpoint, drawn in this range.
    Vector2 pause{5, 15};

    void Move();
    void StopMove();
    void Win();
    /// The last pause drawn, seconds.
    float lastPause() const { return _lastPause; }
    int pauses() const { return _pauses; }

protected:
    void OnTriggerEnter(Collider* other) override;

private:
    Tween _delayTween;
    float _lastPause = 0;
    int _pauses = 0;
};

}  // namespace Game16
