// The player: the balls it throws from the drag, the turn order with the opponent, and its end.
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"

#include <functional>
#include "games/common/SceneInstance.h"

class Animator;
class BloodPS;
class CharacterSkin;

namespace Game4 {

class Ball;
class BotController;
class InputThrowBall;

class PlayerControl : public SceneSingleton<PlayerControl> {
public:
    /// Extra balls per side a booster granted.
    int AmountCheatBall = 0;
    /// Throws of both sides together, and balls per side.
    int _totalTurnBall = 6;
    int _totalBallCharacter = 3;
    /// The drag's rotation into the throw (Euler degrees).
    Vector3 desiredBallLaunchAngle{45, 0, 0};
    /// Longest upward drag used, pixels.
    float _maxDragY = 1000;
    /// Seconds from a rest to the player's next ball, and from a revive to play.
    float _nextBallDelay = 1;
    float _reviveDelay = 0.2f;

    BotController* botController = nullptr;
    InputThrowBall* inputThrowBall = nullptr;
    CharacterSkin* _skin = nullptr;
    Animator* _animator = nullptr;
    BloodPS* bloodPS = nullptr;
    BloodPS* _fxBlood = nullptr;
    Transform* body = nullptr;
    /// Where a new ball waits.
    Vector3 _posCreateBall{0, 0.12f, 0.6f};
    /// Makes the player's ball (the scene's template).
    std::function<Ball*(const Vector3& at)> _makeBall;

    bool _isActive = false;
    bool _isCanThrowBall = false;
    Ball* _currentBall = nullptr;
    int _countBallThrowPlayer = 0;
    int _countBallThrowBot = 0;
    Vector3 rotatedVector{0, 0, 0};

    /// The first ball, inactive.
    void Init();
    void Active();
    void Deactive() { _isActive = false; }
    void CreateNewBall();
    /// The drag's vector in pixels (x, y) and the ball's depth (z).
    void ThrowBall(const Vector3& dir);
    void BallStop();
    void Win();
    void Lose();
    /// The in-game booster: more balls for both sides, the counters redrawn.
    void SetBoosterInGame();
    void OnRevive();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowCounters();
    ConnectionList _listeners;
};

}  // namespace Game4
