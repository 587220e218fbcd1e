// The shape-row game's camera: the lobby shot, the move to the start pose, the follow along the board with
// its x drawn to the board's middle, and the win shot.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

class Transform;

namespace Game8 {

class CameraControl : public Component {
public:
    /// Followed during play (the player).
    Transform* _target = nullptr;
    /// Fraction of the gap closed per second (times the frame time, clamped to 1).
    float _speedFollow = 4;
    Transform* _posCamWin = nullptr;
    Transform* _posStartFollow = nullptr;
    /// From the target to the camera, recorded by StartFollow.
    Vector3 _offset{0, 0, 0};
    bool _isFollow = false;

    /// Records the offset from the target and follows it.
    void StartFollow();
    void StopFollow() { _isFollow = false; }
    /// Stops following, moves to the start pose in `time` (turning in `time` + 0.35 s), then follows when
    /// `followAfter`.
    void MoveToPosStartFollow(float time, bool followAfter);
    /// Stops following and moves to the win pose the same way.
    void MoveToPosCamWin(float time);
    /// The point the camera is drawn to now: the board's middle in x, the target's height and depth plus
    /// the offset.
    Vector3 FollowPoint() const;

protected:
    void LateUpdate() override;

private:
    void MoveTo(const Transform* pose, float time, bool followAfter);
};

}  // namespace Game8
