// The camera rig's registry and its update after LateUpdate.
#include "engine/camera/CameraRig.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <memory>

// Tracks the enabled virtual cameras and brains of the current engine and, once per CameraRig
// phase, updates the camera poses and then hands the winning camera to each brain. Components join
// through Get(), which creates the module when needed, and leave through Find(), which doesn't, so
// disabling one never creates a rig. The lists hold plain pointers without owning them, so a
// component must be removed before it is destroyed.
CameraRig* CameraRig::Get() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (auto* rig = engine->GetModule<CameraRig>()) return rig;
    return engine->AddModule(std::make_unique<CameraRig>());
}

CameraRig* CameraRig::Find() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetModule<CameraRig>() : nullptr;
}

void CameraRig::Add(VirtualCamera* camera) {
    std::erase(cameras_, camera);
    // The counter only rises, so re-adding a camera makes it the newest: at equal priority,
    // activation 5 beats 3.
    camera->activation_ = ++activations_;
    cameras_.push_back(camera);
}

void CameraRig::Remove(VirtualCamera* camera) {
    std::erase(cameras_, camera);
}

void CameraRig::Add(CameraBrain* brain) {
    if (std::find(brains_.begin(), brains_.end(), brain) == brains_.end()) brains_.push_back(brain);
}

void CameraRig::Remove(CameraBrain* brain) {
    std::erase(brains_, brain);
}

VirtualCamera* CameraRig::Live() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : cameras_) {
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->activation_ > best->activation_))
            best = c;
    }
    return best;
}

void CameraRig::Run(EnginePhase phase) {
    if (phase != EnginePhase::CameraRig) return;
    const float dt = Time::deltaTime;
    // Cameras that aren't live are updated too, so their damping keeps running and brains read
    // this frame's poses.
    for (VirtualCamera* c : cameras_)
        c->UpdateState(dt);
    VirtualCamera* live = Live();
    for (CameraBrain* b : brains_)
        b->UpdateRig(dt, live);
}
