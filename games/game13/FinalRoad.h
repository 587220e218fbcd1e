// The end of the road: the gate opens, its defenders walk out to their places, the crowd walks to its
// own, the teams meet, and a member and a defender fall together every 0.7 s until one side is empty.
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "games/common/SceneInstance.h"
#include "games/game13/Road.h"

#include <vector>

class Animator;
class MeshRenderer;
class Transform;

namespace Game13 {

/// A defender of the castle.
class EnemyJanitor : public Component {
public:
    float moveSpeed = 5;
    /// Its fight animation, played again every `loop.period` seconds while it fights.
    FightLoop loop;
    Animator* animator = nullptr;
    /// The figure's renderers, greyed when it falls.
    std::vector<MeshRenderer*> greyParts;

    bool IsDied = false;
    bool IsReady = false;
    bool IsActive = true;
    bool fighting() const { return loop.on && IsActive && !IsDied; }

    void GoToFight(const Vector3& position, const Vector3& faceTowards);
    /// Fights while `IsActive`: the loop starts.
    void Fight();
    void StopFight() { loop.Stop(); }
    void Die();
    /// The loss: it stops and stands.
    void OnGameOver();

protected:
    void Update() override;

private:
    PlaceWalk _walk;
    float _fallT = -1;
    float _fallYaw = 0;
};

class FinalRoad : public SceneSingleton<FinalRoad> {
public:
    float radiusTeam = 2;
    int totalEnemy = 8;
    float intervalSpawn = 0.1f;
    float y = 0;
    float clashInterval = 0.7f;
    float anchorSeconds = 3;
    /// The crowd's centre crossing this z triggers the fight.
    float triggerZ = 90;
    Transform* spawnPoint = nullptr;
    Transform* pointJanitors = nullptr;
    Transform* pointMembers = nullptr;
    Transform* line = nullptr;
    Animator* castleAnimator = nullptr;
    /// Defenders made at load, hidden until the gate lets them out.
    std::vector<EnemyJanitor*> janitorPool;

    /// The fight camera is on; once the fight ended the end camera is.
    bool fightCam = false;
    bool endCam = false;
    bool isActived = false;
    bool isGameWin = false;
    bool isFightEnd = true;

    const std::vector<EnemyJanitor*>& AllJanitor() const { return _allJanitor; }
    void SetJanitorAmount(int amount) { totalEnemy = amount; }
    /// Stops whatever of the fight runs (clash, noise, every fight loop, the anchors) and starts it again.
    void Fight(bool isRevive);
    void StopFight();
    void OnRevive();
    /// The clash is under way (the anchors converge and pairs fall).
    bool clashing() const { return _phase == Phase::Clash || _phase == Phase::Ending; }
    /// Fighting noises played so far.
    int noises() const { return _noises; }

protected:
    void Start() override;
    void Update() override;

private:
    enum class Phase { Idle, Gathering, Settle, Clash, Ending, Ended };
    void SpawnStep(float dt);
    void StartClash();
    void ClashStep(float dt);

    Phase _phase = Phase::Idle;
    std::vector<EnemyJanitor*> _allJanitor;
    int _spawned = 0;
    bool _spawning = false;
    float _spawnIn = 0;
    float _timer = 0;
    float _noiseIn = 0;
    int _noises = 0;
    float _reviveIn = -1;
    float _anchorT = 0;
    Vector3 _membersFrom{0, 0, 0};
    Vector3 _janitorsFrom{0, 0, 0};
    Vector3 _mid{0, 0, 0};
    ConnectionList _listeners;
};

}  // namespace Game13
