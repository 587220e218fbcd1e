// The rope game's camera: trails the rope during play, then swings to the shot of the winners.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

class Transform;

namespace Game5 {

class CameraControl : public Component {
public:
    /// Followed during play (the rope).
    Transform* _posFollow = nullptr;
    /// Fraction of the gap to the followed point closed per second (times the frame time, clamped to 1).
    float _speedFollow = 2;
    /// End poses.
    Transform* _posCamWin = nullptr;
    Transform* _posCamLose = nullptr;
    /// From the followed transform to the camera, recorded when the camera first runs.
    Vector3 _offset{0, 0, 0};
    bool _isFollow = false;

    /// Stops following and moves and turns to the win pose in `time` seconds.
    void MoveToPosCamWin(float time);
    void MoveToPosCamLose(float time);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void MoveTo(const Transform* pose, float time);
};

}  // namespace Game5
