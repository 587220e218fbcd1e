// The engine module that plays every enabled animator once a frame, in the animation phase.
#pragma once

#include "engine/core/Engine.h"

#include <memory>
#include <vector>

class Animator;
class ViewFrusta;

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
    /// The drawn run's camera frusta this frame; null headless.
    const ViewFrusta* frusta() const { return frusta_; }

private:
    class CatchUp;
    /// Poses the animators skipped while unseen that the frame's cameras now see.
    bool CatchUpSeen(const ViewFrusta& frusta);

    std::vector<Animator*> animators_;
    ViewFrusta* frusta_ = nullptr;
    ViewFrusta* listening_ = nullptr;
    std::shared_ptr<CatchUp> catchUp_;
    bool running_ = false;
    bool holes_ = false;
};
