// The camera: holds the home shot, blends to following the runner when play starts, then moves to the duel
// shot.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "games/common/SceneInstance.h"

namespace Game6 {

class CameraControl : public SceneSingleton<CameraControl> {
public:
    Transform* _target = nullptr;
    float _speedFollow = 6;
    Transform* _posCamFight = nullptr;
    /// The follow pose: camera minus target, and the camera's rotation while it follows.
    Vector3 _offset{0, 0, 0};
    Quaternion _followRotation{1, 0, 0, 0};
    bool _isFollow = false;

    /// Blends from where the camera stands (the home shot) to the follow pose over `seconds` (eased, the
    /// goal moving with the runner), then follows.
    void StartFollow(float seconds);
    /// Stops following and moves to the duel pose over `moveSeconds`, turning over `turnSeconds`.
    void MoveToFight(float moveSeconds, float turnSeconds);
    /// Turns to look at `point` (at once: the end shots are short).
    void LookAtTarget(const Vector3& point);
    bool moving() const { return _moveElapsed < _moveSeconds; }

protected:
    void LateUpdate() override;

private:
    Vector3 _fromPos{0, 0, 0};
    Quaternion _fromRot{1, 0, 0, 0};
    float _moveSeconds = 0;
    float _turnSeconds = 0;
    float _moveElapsed = 0;
    float _followSeconds = 0;
    float _followElapsed = 0;
};

}  // namespace Game6
