// The engine module of the camera rig: knows every enabled virtual camera and brain, updates them in order.
#pragma once

#include "engine/core/Engine.h"

#include <cstdint>
#include <vector>

class VirtualCamera;
class CameraBrain;

class CameraRig : public EngineModule {
public:
    /// The current engine's rig, added on first use; null without an engine.
    static CameraRig* Get();
    /// The current engine's rig if it has one.
    static CameraRig* Find();

    void Run(EnginePhase phase) override;

    void Add(VirtualCamera* camera);
    void Remove(VirtualCamera* camera);
    void Add(CameraBrain* brain);
    void Remove(CameraBrain* brain);
    /// The enabled virtual camera with the highest priority (ties: enabled most recently), or null.
    VirtualCamera* Live() const;

private:
    std::vector<VirtualCamera*> cameras_;
    std::vector<CameraBrain*> brains_;
    uint64_t activations_ = 0;
};
