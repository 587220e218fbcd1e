// Steps systems on game time (or real time when they ask) and collects their billboards.
#include "engine/particles/ParticleSystemModule.h"

#include "engine/core/DrawLists.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <memory>

// Systems join through Add and leave through Remove; once a frame, in the camera-rig phase, Run
// steps each one and appends its quads to the shared billboard list. The pointers are not owned,
// so a system must be removed before it dies. A removal while Run is looping only blanks the slot,
// and Run compacts the list afterwards.
ParticleSystemModule::ParticleSystemModule() {
    systems_.reserve(128);
}

ParticleSystemModule* ParticleSystemModule::Get() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (auto* m = engine->GetModule<ParticleSystemModule>()) return m;
    return engine->AddModule(std::make_unique<ParticleSystemModule>());
}

void ParticleSystemModule::Run(EnginePhase phase) {
    if (phase != EnginePhase::CameraRig) return;
    running_ = true;
    // Indexed, with the size read afresh each turn: a system added during a Step may reallocate
    // the vector, which would break an iterator.
    for (size_t i = 0; i < systems_.size(); ++i) {
        ParticleSystem* s = systems_[i];
        if (!s) continue;
        s->Step(s->main.useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
        // Unless its stop action removed it, or nothing draws.
        if (systems_[i] && FrameDrawLists::wanted) s->WriteBillboards(FrameDrawLists::billboards);
    }
    running_ = false;
    if (holes_) {
        std::erase(systems_, nullptr);
        holes_ = false;
    }
}

void ParticleSystemModule::Add(ParticleSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void ParticleSystemModule::Remove(ParticleSystem* system) {
    auto it = std::find(systems_.begin(), systems_.end(), system);
    if (it == systems_.end()) return;
    // Erasing during the loop would shift later systems down one slot, and Run would skip one.
    if (running_) {
        *it = nullptr;
        holes_ = true;
    } else {
        systems_.erase(it);
    }
}

size_t ParticleSystemModule::systemCount() const {
    return static_cast<size_t>(
        std::count_if(systems_.begin(), systems_.end(), [](ParticleSystem* s) { return s; }));
}
