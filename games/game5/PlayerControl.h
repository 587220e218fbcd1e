// The player's pull: taps raise the power, time lowers it, and the rope slides toward whoever is winning.
#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "games/common/SceneInstance.h"

class Transform;

namespace Game5 {

class PanelInGame;

/// The player of the scene: the first one created.
class PlayerControl : public SceneSingleton<PlayerControl> {
public:
    /// Power added per second of frame time on a frame where a touch began.
    float _speedUpPower = 0.05f;
    /// Power removed per second on every other frame.
    float _speedDownPower = 0.05f;
    /// Rope speed, world units per second.
    float _speedMoveDrag = 0.25f;
    /// The rope; both teams are its children and move with it.
    Transform* _ropeModel = nullptr;
    /// 0..1.
    float _currentPower = 0;
    /// The target zone (0..1), copied from the power bar when play starts.
    float _minPowerPoint = 0;
    float _maxPowerPoint = 0;
    bool _isActive = false;

    /// World z of the rope's middle where the player loses (+) and wins (-).
    float _loseZ = 4.5f;
    float _winZ = -4.5f;
    /// The revive's pull: tap power x factor, then the rope pulled at `revivePullFactor` x the rope speed
    /// toward the player for `revivePullSeconds` while the meter is off.
    float _reviveUpPowerFactor = 1.3f;
    float _revivePullFactor = 6;
    float _revivePullSeconds = 0.5f;
    /// Seconds between two light buzzes out of the zone.
    float _warningHapticInterval = 0.25f;
    PanelInGame* _panel = nullptr;

    /// Play starts: power 0, the zone taken from the bar.
    void Active();
    /// The clock ran out: a win with the rope on the player's half (z < 0), else a loss.
    void EndGame();
    void Win();
    void Lose();
    /// The revive button's handler: more tap power for the rest of the level and a short pull back.
    void OnRevive();

    /// The power is inside the zone, both ends included.
    bool InZone() const { return _currentPower >= _minPowerPoint && _currentPower <= _maxPowerPoint; }
    /// World z of the rope's middle.
    float ropeZ() const;
    /// The revive's pull is running.
    bool pullingBack() const { return _pullingBack; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool TouchBegan();
    void MoveRope(float dz);
    Routine RevivePull();

    bool _pullingBack = false;
    double _lastBuzz = -1e9;
    Connection _revive;
};

}  // namespace Game5
