// The engine module that plays every enabled animator once a frame, in the animation phase.
#pragma once

#include "engine/core/Engine.h"

#include <vector>

class Animator;

class AnimationSystem : public EngineModule {
public:
    AnimationSystem();
    /// The current engine's system, added on first use; null when no engine runs.
    static AnimationSystem* Get();

    void Run(EnginePhase phase) override;

    void Add(Animator* animator);
    /// Safe while the system is playing animators (the slot is emptied and dropped afterwards).
    void Remove(Animator* animator);
    size_t animatorCount() const;

private:
    std::vector<Animator*> animators_;
    bool running_ = false;
    bool holes_ = false;
};
