// Blending the main camera between virtual cameras.
#include "engine/camera/CameraBrain.h"

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Camera.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace {
constexpr const char* kRigAsset = "camera/rig.json";
constexpr float kFallbackBlend = 1.0f;
// Blends whose elapsed time is this close to the duration are done (summed frame times round).
constexpr float kBlendEndSlack = 1e-4f;

float LoadDefaultBlend() {
    auto json = Assets::LoadJson(kRigAsset);
    if (!json) {
        Debug::LogWarning("Camera rig settings unreadable ({}); blending over {} s", json.error(),
                          kFallbackBlend);
        return kFallbackBlend;
    }
    auto it = json->find("defaultBlend");
    if (it == json->end()) return kFallbackBlend;
    if (!it->is_number() || !std::isfinite(it->get<float>()) || it->get<float>() < 0) {
        Debug::LogWarning("Camera rig settings: 'defaultBlend' must be a number of seconds >= 0; using {} s",
                          kFallbackBlend);
        return kFallbackBlend;
    }
    return it->get<float>();
}
}  // namespace

float CameraBlend::weight() const {
    const float t = progress();
    return t * t * (3.0f - 2.0f * t);
}

float CameraBrain::DataDefaultBlend() {
    static const float value = LoadDefaultBlend();
    return value;
}

void CameraBrain::OnEnable() {
    if (CameraRig* rig = CameraRig::Get()) rig->Add(this);
}

void CameraBrain::OnDisable() {
    if (CameraRig* rig = CameraRig::Find()) rig->Remove(this);
    live_.reset();
    hadLive_ = false;
    blending_ = false;
}

CameraPose CameraBrain::CurrentPose() const {
    CameraPose pose{transform()->position() - poseOffset, transform()->rotation(), 60.0f};
    if (const Camera* cam = GetComponent<Camera>()) pose.fieldOfView = cam->fieldOfView;
    return pose;
}

void CameraBrain::Apply(const CameraPose& pose) {
    transform()->SetPosition(pose.position + poseOffset);
    transform()->SetRotation(pose.rotation);
    if (Camera* cam = GetComponent<Camera>()) cam->fieldOfView = pose.fieldOfView;
}

void CameraBrain::UpdateRig(float dt, VirtualCamera* live) {
    if (!live) {
        // Nobody drives the camera now: it stays where it is, for the game to move.
        live_.reset();
        hadLive_ = false;
        blending_ = false;
        return;
    }
    if (!hadLive_) {
        // The first live camera after none: nothing to blend from.
        live_ = live;
        hadLive_ = true;
        blending_ = false;
        Apply(live->State());
        return;
    }
    if (live != live_.get()) {
        // Also when the live camera was destroyed: its Ref reads null and the next one takes over.
        live_ = live;
        const float duration = live->blendTime >= 0 ? live->blendTime : defaultBlend;
        if (live->cut || !(duration > 0)) {
            blending_ = false;
            Apply(live->State());
            return;
        }
        blend_.from = CurrentPose();
        blend_.to = live;
        blend_.duration = duration;
        blend_.elapsed = 0;
        blending_ = true;
        Apply(blend_.from);
        return;
    }
    if (blending_) {
        blend_.elapsed += dt;
        if (blend_.elapsed + kBlendEndSlack >= blend_.duration) blending_ = false;
    }
    Apply(blending_ ? CameraPose::Lerp(blend_.from, live->State(), blend_.weight()) : live->State());
}
