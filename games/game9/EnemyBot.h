// The opponents: wandering figures, each taken out by one strike, and the handle that places them and
// answers which is in reach and which is nearest.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "games/common/SceneInstance.h"

#include <vector>

class Animator;
class CharacterSkin;
class GameObject;

namespace Game9 {

class EnemyBot : public Component {
public:
    /// World units per second.
    float _speedMove = 1.6f;
    /// World x and z ranges of its random destinations.
    Vector2 _rangleX{-9, 9};
    Vector2 _rangleZ{-13, 13};
    CharacterSkin* _characterSkin = nullptr;
    Animator* _animator = nullptr;
    /// The blood effect under the figure, shown (replayed) by a strike.
    GameObject* _fxBlood = nullptr;

    bool isStarted = false;
    bool IsActive() const { return _isActive; }
    Vector3 target() const { return _target; }

    /// Taken out: stops, is no target any more, bleeds, turns grey; the controller counts it.
    void TakeDamage();
    /// Slides by `offset` (world) over half a second.
    void EffectTakeDamage(const Vector3& offset);
    /// The level was won: stands still.
    void StopAction();
    /// Back to a fresh opponent at `position` (the handle places the figures it built with the scene).
    void Place(const Vector3& position);

protected:
    void Start() override;
    void Update() override;

private:
    void PickTarget();
    bool _isActive = true;
    Vector3 _target{0, 0, 0};
};

/// The opponents of the level, in creation order.
class EnemyHandle : public SceneSingleton<EnemyHandle> {
public:
    /// Every figure the scene built (as many as the largest level needs), hidden until created.
    std::vector<EnemyBot*> _pool;
    /// The opponents of this level, in creation order.
    std::vector<EnemyBot*> _enemies;

    /// Shows `amount` opponents (at most the figures built) at random points of the ranges.
    void CreateEnemy(int amount, Vector2 rangeX, Vector2 rangeZ);
    void StartEnemies();
    /// The first active opponent in list order within `range` of the point, whatever its distance.
    EnemyBot* GetEnemyInRangle(const Vector3& posCheck, float range) const;
    /// The nearest active opponent by squared distance (among equals the later in list order); null when
    /// none is left.
    EnemyBot* GetEnemyNearest(const Vector3& posCheck);
    /// Opponents still active.
    int activeCount() const;

private:
    float _distanceEnemyNearest = 0;
    int _indexEnemyNearest = -1;
};

}  // namespace Game9
