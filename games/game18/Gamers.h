// The rope, the contestants and the player of the rope game. Everyone walks a straight lane towards
// decreasing z in one queue; nobody passes the one in front. The rope turns about an axis across the lane;
// while it is low it strikes anybody in its zone whose feet are not above it.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "games/common/SceneInstance.h"
#include "games/game18/Game18Def.h"

#include <array>
#include <memory>
#include <vector>

class Animator;
class GameObject;
class Material;
class Text;
class Transform;

namespace Game18 {

class GamerController;
class PlayerController;
class BotController;

/// The turning rope. Its phase runs 0..1 over one turn, 0 at its lowest point.
class Rope : public SceneSingleton<Rope> {
public:
    RopeDef def;
    /// The rope's bar, placed every frame where the rope is.
    Transform* model = nullptr;

    /// Turning, and standing still (while a rewarded advertisement is up).
    void Play() { _speed = 1; }
    void Pause() { _speed = 0; }
    bool playing() const { return _speed > 0; }

    float phase() const { return _phase; }
    void SetPhase(float phase);
    /// Height of the rope over the lane (metres) and its z.
    float height() const;
    float ropeZ() const;
    /// Low enough to strike.
    bool Low() const { return height() <= def.dangerHeight; }
    /// World z inside the zone the low rope sweeps.
    bool InZone(float z) const { return z >= def.z - def.zoneHalf && z <= def.z + def.zoneHalf; }
    /// Seconds until the rope is next at its lowest point.
    float SecondsToBottom() const { return (1 - _phase) * def.period; }

protected:
    void Update() override;

private:
    void Place();
    /// The rope passed turn fraction `at` this frame, going from `from` to the current phase.
    bool Passed(float from, float at) const;
    float _phase = 0.5f;
    float _speed = 0;
};

/// What the player and every contestant share: the place in the queue, the walk, the jump, a fall.
class GamerController : public Component {
public:
    GamerDef def;
    float moveSpeed = 3;
    float minDistanceBetweenGamer = 1;
    bool isGrounded = true;
    bool isActive = false;
    bool isWin = false;
    bool isDied = false;
    /// Seconds the rope still passes harmlessly (a bool "ignoreRope" while it is above zero).
    float ignoreRopeSeconds = 0;
    GamerController* gamerInFront = nullptr;
    Animator* animator = nullptr;

    void Init(Vector3 pos, GamerController* front);
    void SetGamerInFront(GamerController* gamer) { gamerInFront = gamer; }
    void SetMinDistanceBetweenGamer(float dst) { minDistanceBetweenGamer = dst; }
    bool IsHeadOfLine() const { return gamerInFront == nullptr; }
    bool ignoreRope() const { return ignoreRopeSeconds > 0; }

    /// Fails when won, dead, not active or in the air.
    bool TryJump();
    /// Within the gap of a living, unfinished one in front.
    bool IsNearGamerInFront() const;
    float z() const;
    /// Height of the feet above the lane.
    float feetHeight() const;
    /// The rope met this one while low and its feet were not above it.
    virtual void StruckByRope() = 0;
    /// Reached the checkpoint.
    virtual void Finish() = 0;

    /// Walks `distance` towards the finish, stopping behind the one in front; false when it stopped.
    bool Advance(float distance);
    void AnimRun(bool run);

protected:
    void Update() override;
    /// Thrown down (a strike or a shot): lies on the lane where it stands.
    void FallDown();
    /// Stands up where it lies.
    void Live();
    /// Walks to a finishing place, then turns round and cheers.
    void WalkToFinish(Vector3 target);
    /// Called as the character lands or arrives; the player and contestants add their own.
    virtual void Landed() {}
    virtual void Arrived() {}

private:
    float _airTime = -1;
    float _fallClock = -1;
    float _fallSide = 1;
    bool _finishing = false;
    Vector3 _finishTarget{0, 0, 0};
    float _turnClock = -1;
    bool _running = false;
};

class BotManager;

class BotController : public GamerController {
public:
    BotManager* botManager = nullptr;

    /// Starts the behaviour routine, which stops at world z `end`.
    void Play(float end);
    /// Ends the routine and any walk.
    void Stop();
    /// Shot at the time-out: dies where it stands.
    void Shot();
    void IgnoreRope(float seconds) { ignoreRopeSeconds = seconds; }
    /// A walk of `duration` seconds unless one is under way, it is near the one in front, or it cannot.
    void TryWalk(float duration);
    void StruckByRope() override;
    void Finish() override;
    bool walking() const { return _walkLeft > 0; }

protected:
    void Update() override;

private:
    enum class Step { None, Walk, Jump, Stand };
    void NextStep();
    bool _routine = false;
    float _end = 0;
    Step _step = Step::None;
    float _stepLeft = 0;
    float _walkLeft = 0;
};

/// The queue: places, who stands in front of whom, and the finishing places.
class BotManager : public SceneSingleton<BotManager> {
public:
    std::vector<BotController*> botControllers;
    QueueDef def;
    std::vector<Vector3> freeSlotBots;
    std::vector<Vector3> busySlotBots;
    /// Indices of the contestants placed in front of the player.
    std::vector<int> botsInFrontPlayer;

    int BotAmount() const { return static_cast<int>(botControllers.size()); }
    void Init(int playerIndex, GamerController* player);
    Vector3 GetInitPos(int index) const;
    Vector3 GetInitFrontPos(int index) const;
    void WalkBotsInFrontPlayer();
    void Play();
    void TryWalkBotsInFrontPlayer();
    /// The time-out's volley: every contestant still alive and not finished is shot.
    void Shot();
    Vector3 GetFreeSlotBot();
    float routineEnd() const { return def.endPos.z; }
};

/// The countdown on the play screen: whole seconds, a tick each; one second after showing 0 the time-out.
class Countdown : public SceneSingleton<Countdown> {
public:
    Text* timeText = nullptr;

    /// Shows `seconds`, then one less every second; stops any countdown running.
    void Play(int seconds);
    void Stop() { _running = false; }
    int RemainingSeconds() const { return _remaining; }
    bool running() const { return _running; }

protected:
    void Update() override;

private:
    void Show();
    int _remaining = 0;
    float _clock = 0;
    bool _running = false;
};

class PlayerController : public GamerController {
public:
    GameObject* shieldObject = nullptr;
    /// The bubble's material, and its colours whole and breaking.
    std::shared_ptr<Material> shieldMaterial;
    Color shieldColor = Color::White();
    Color shieldBrokenColor = Color::White();
    GameObject* shieldBoosterButton = nullptr;
    GameObject* speedBoosterButton = nullptr;
    /// Where the player walks after the checkpoint.
    Vector3 winPos{0, 0, -7};
    FlowDef flow;
    bool isWalking = false;
    int touchCount = 0;
    bool dieByRope = false;
    bool shield = false;
    bool waitingForRevive = false;

    void Init();
    void Play();
    void SetWalking(bool active);
    /// A quick tap: jumps unless a finger is counted as down.
    void Jump();
    void Revive();
    void IncreaseSpeed(float ratio) { moveSpeed *= 1 + ratio; }
    void TrySetActiveBoosterButton(bool active);
    void SetActiveBoosterButton();
    void SetShield(bool on);
    /// The rope met the shield.
    void BreakShield();
    /// Shot at the time-out.
    void Shot();
    void StruckByRope() override;
    void Finish() override;

    /// Jumps that left the ground.
    int jumps() const { return _jumps; }
    /// A loss report is waiting for its delay.
    bool lossPending() const { return _lossClock >= 0; }

protected:
    void Update() override;
    void Landed() override;
    void Arrived() override;

private:
    void ReadInput();
    void Walk();
    void Lose();
    /// Fingers counted down, by finger id.
    std::array<bool, 10> _counted{};
    float _lossClock = -1;
    float _shieldBreakClock = -1;
    float _reviveClock = -1;
    int _jumps = 0;
};

}  // namespace Game18
