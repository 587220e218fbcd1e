// The engine module that steps every enabled particle system and hands its quads to the renderer.
#pragma once

#include "engine/core/Engine.h"

#include <vector>

class ParticleSystem;

/// Runs after LateUpdate (in the camera-rig phase) so effects moved by the game this frame draw where they
/// are, and before the renderer reads the billboard list.
class ParticleSystemModule : public EngineModule {
public:
    ParticleSystemModule();
    /// The current engine's module, added on first use; null when no engine runs.
    static ParticleSystemModule* Get();

    void Run(EnginePhase phase) override;

    void Add(ParticleSystem* system);
    /// Safe while the module is stepping systems (a stop action may switch one off).
    void Remove(ParticleSystem* system);
    size_t systemCount() const;

private:
    std::vector<ParticleSystem*> systems_;
    bool running_ = false;
    bool holes_ = false;
};
