// A camera pose the rig can put on the main camera: fixed, or following and looking at targets.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>

class Transform;

/// Position, rotation and vertical field of view (degrees) of a camera.
struct CameraPose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    float fieldOfView = 60.0f;

    /// Straight-line position, spherical rotation and linear field of view; `t` is clamped to [0, 1].
    static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t);
};

/// Enabled virtual cameras compete: the live one has the highest priority, and among equals the one
/// enabled most recently. Without targets the camera's pose is its own transform's. With a follow target
/// it sits at the target plus `followOffset`; with a look-at target it turns to face the target plus
/// `lookAtOffset`. The pose it computes from targets goes into its own transform too, for the game to read.
/// Poses are computed after LateUpdate, in game time.
class VirtualCamera : public Component {
public:
    int priority = 10;
    Ref<Transform> follow;
    Vector3 followOffset{0, 0, 0};
    /// The offset turns with the follow target instead of staying in world axes.
    bool offsetInTargetSpace = false;
    /// Seconds to close 99 % of the gap to a moving target; 0 sticks to it.
    float followDamping = 0.0f;
    Ref<Transform> lookAt;
    Vector3 lookAtOffset{0, 0, 0};
    /// Seconds to turn 99 % of the way toward a moving look-at point; 0 faces it exactly.
    float lookAtDamping = 0.0f;
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    /// Becoming live switches the main camera to this pose at once, with no blend.
    bool cut = false;
    /// Seconds of the blend into this camera; negative uses the brain's default.
    float blendTime = -1.0f;

    /// The pose computed in the last rig update (the transform's pose before the first one).
    CameraPose State() const;
    /// This camera is the live one.
    bool IsLive() const;
    /// The next update goes straight to the targets, skipping damping (after a teleport).
    void SnapToTargets() { stateValid_ = false; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraRig;
    void UpdateState(float dt);

    CameraPose state_;
    bool stateValid_ = false;
    uint64_t activation_ = 0;  // order of enabling, for priority ties
};
