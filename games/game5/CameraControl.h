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
    /// The play pose, taken when play starts; the follow keeps its offset from the followed transform.
    Transform* _posCamPlay = nullptr;
    /// End poses, and the points each looks at (the team it shows).
    Transform* _posCamWin = nullptr;
    Transform* _posCamLose = nullptr;
    Vector3 _winLookAt{0, 0, 0};
    Vector3 _loseLookAt{0, 0, 0};
    /// From the followed transform to the camera, recorded when the camera first runs.
    Vector3 _offset{0, 0, 0};
    bool _isFollow = false;

    /// From the start screen's shot to the play pose in `time` seconds, then follows.
    void MoveToPlay(float time);
    /// Stops following and moves to the win pose in `time` seconds, looking at the winners all the way,
    /// so the shot opens on them and never sweeps across the platforms' sides.
    void MoveToPosCamWin(float time);
    void MoveToPosCamLose(float time);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void MoveTo(const Transform* pose, const Vector3& lookAt, float time);

    Vector3 _aimAt{0, 0, 0};
    bool _isAiming = false;
};

}  // namespace Game5
