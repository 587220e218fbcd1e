// The camera holder: blends to the pose the game names.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "games/common/SceneInstance.h"

class Transform;

namespace Game4 {

class CameraControl : public SceneSingleton<CameraControl> {
public:
    Transform* _posCamWinLose = nullptr;

    /// Moves to `pose` (its position and rotation) over `seconds`, eased.
    void BlendTo(Transform* pose, float seconds);
    /// Straight to the pose being blended to.
    void SnapToTarget();

protected:
    void LateUpdate() override;

private:
    Transform* _target = nullptr;
    Vector3 _fromPos{0, 0, 0};
    Quaternion _fromRot{1, 0, 0, 0};
    float _seconds = 0;
    float _elapsed = 0;
};

}  // namespace Game4
