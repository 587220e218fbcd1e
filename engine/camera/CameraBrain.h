// On the main camera: puts the live virtual camera's pose on it, blending whenever the live camera changes.
#pragma once

#include "engine/base/Math.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Camera;

/// A blend in progress from a captured pose to a virtual camera.
struct CameraBlend {
    CameraPose from;
    Ref<VirtualCamera> to;
    /// Seconds of game time.
    float duration = 0;
    float elapsed = 0;
    /// Fraction of the duration gone, 0..1.
    float progress() const { return duration > 0 ? Mathf::Clamp01(elapsed / duration) : 1.0f; }
    /// The eased weight of the target pose (ease in and out), 0..1.
    float weight() const;
};

/// Runs after LateUpdate (the camera-rig slot), in game time. With no live virtual camera it leaves the
/// camera alone, so game code can drive it. A change of live camera blends from wherever the camera is
/// to the new camera's (moving) pose over `defaultBlend` seconds (or the camera's own blend time), eased
/// in and out; a camera marked `cut`, a blend time of 0, or the first live camera after none switch at
/// once. A blend starts in the frame the change is seen, showing the old pose that frame, and ends in the
/// frame its time has fully passed.
class CameraBrain : public Component {
public:
    /// Seconds; starts from assets/camera/rig.json ("defaultBlend"), 1 s when that is unreadable.
    float defaultBlend = DataDefaultBlend();
    /// World offset added to every pose the brain writes (a shake on top of the rig).
    Vector3 poseOffset{0, 0, 0};

    bool IsBlending() const { return blending_; }
    /// The blend in progress, or null.
    const CameraBlend* activeBlend() const { return blending_ ? &blend_ : nullptr; }
    /// The live virtual camera, or null when none is enabled.
    VirtualCamera* ActiveVirtualCamera() const { return live_.get(); }

    /// The data default blend time in seconds.
    static float DataDefaultBlend();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraRig;
    void UpdateRig(float dt, VirtualCamera* live);
    CameraPose CurrentPose() const;
    void Apply(const CameraPose& pose);

    Ref<VirtualCamera> live_;
    CameraBlend blend_;
    bool blending_ = false;
    bool hadLive_ = false;  // a virtual camera was live in the last update
};
