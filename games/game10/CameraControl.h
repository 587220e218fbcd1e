// The plank game's camera: trails the walker from behind, and zooms in on it at the win.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "games/common/SceneInstance.h"

#include <functional>

class Transform;

namespace Game10 {

class CameraControl : public SceneSingleton<CameraControl> {
public:
    Transform* _target = nullptr;
    /// Fraction of the gap to the followed point closed per second (times the frame time, clamped to 1).
    float _speedFollow = 5;
    Transform* _posCamWin = nullptr;
    Transform* _posStartFollow = nullptr;
    /// From the target to the camera while following.
    Vector3 _offset{0, 0, 0};
    bool _isFollow = false;
    /// The follow's offset from the target and its turn, eased to from the home shot.
    Vector3 _followOffset{0, 4.2f, -6.5f};
    Quaternion _followRotation = Quat::identity;

    /// Starts following (only if not already): eases from the home shot to the follow's offset and turn.
    void StartFollow();
    void StopFollow() { _isFollow = false; }
    /// Stops following and moves to the marker in `time` seconds (turning in `time` + 0.35 s).
    void MoveToPosCamWin(float time, std::function<void()> callBack = {});
    void MoveToPosStartFollow(float time, std::function<void()> callBack = {});
    /// Turns to face `point` in `time` seconds.
    void LookAtTarget(const Vector3& point, float time);
    /// Moves to 10 units from `point` on the camera's side of it, in `time` seconds.
    void ZoomToTarget(const Vector3& point, float time);

protected:
    void LateUpdate() override;

private:
    void MoveToPose(const Transform* pose, float time, std::function<void()> callBack);
};

}  // namespace Game10
