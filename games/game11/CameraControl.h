// The climbing game's camera rig: keeps the climber in view from a fixed depth, and swings to the win
// shot. The camera itself is the rig's child, so a shake moves the lens and not the rig.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "games/common/SceneInstance.h"

class Transform;

namespace Game11 {

class CameraControl : public SceneSingleton<CameraControl> {
public:
    Transform* _target = nullptr;
    /// Fraction of the gap closed per second (times the frame time, clamped to 1).
    float _speedFollow = 4;
    Transform* _posCamWin = nullptr;
    Transform* _posStartFollow = nullptr;
    /// From the target to the rig in x and y while following (z unused).
    Vector3 _offset{0, 0, 0};
    bool _isFollow = false;
    /// The depth (world z) the follow keeps the rig at.
    float _followZ = -25;
    /// From the target to the rig in x and y while following.
    Vector2 _followOffset{0, 2.2f};

    /// Starts following: the rig eases from where it stands to `_followOffset` from the target.
    void StartFollow();
    void StopFollow() { _isFollow = false; }
    /// Stops following; moves to x = 0, `distance` from the target along the rig's present direction from
    /// it in height and depth, and turns toward the target's point `lookHeight` above its feet with no yaw,
    /// both in `seconds`.
    void MoveToWinShot(float distance, float lookHeight, float seconds);

protected:
    void LateUpdate() override;
};

}  // namespace Game11
