// The round's camera: from the default pose to the intro, to the play pose and following the player, then
// to the win or the lose pose.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

class Transform;

namespace Game14 {

class CameraController : public Component {
public:
    Transform* _target = nullptr;
    /// Fraction of the gap to the followed point closed per second (times the frame time, clamped to 1).
    float _speedFollow = 5;
    /// Kept where the target stands, never turned: the start, win and lose poses are its children, so
    /// they ride with the player but do not turn with it.
    Transform* _rig = nullptr;
    /// Poses.
    Transform* _default = nullptr;
    Transform* _intro = nullptr;
    Transform* _start = nullptr;
    Transform* _win = nullptr;
    Transform* _lose = nullptr;
    /// From the target to the camera while following: the start pose's, taken when following starts.
    Vector3 _offset{0, 0, 0};
    bool _isFollow = false;
    /// Seconds of the moves.
    float _introSeconds = 0.5f;
    float _startSeconds = 0.5f;
    float _endSeconds = 0.5f;

    /// To the start pose, then following.
    void MoveToStart();
    void MoveToWin();
    void MoveToLose();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    /// Moves to the pose in `seconds` and turns in `seconds` + 0.35 s; follows the target once there when `followAfter`.
    void MoveTo(const Transform* pose, float seconds, bool followAfter);
};

}  // namespace Game14
