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
    /// Headless, a figure looks over what is under it before it may skip its pose; a crowd doing so in
    /// one frame makes a slow frame, so each frame allows a few and the rest animate until their turn.
    bool TakeHeadlessScan() { return headlessScansLeft_ > 0 ? (--headlessScansLeft_, true) : false; }
    static constexpr int kHeadlessScansPerFrame = 4;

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
    int headlessScansLeft_ = 0;
};
