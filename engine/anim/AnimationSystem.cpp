// Animators advance on game time (or real time when they ask), after tweens and before LateUpdate.
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/ViewFrusta.h"

#include <algorithm>
#include <memory>

class AnimationSystem::CatchUp : public ViewFrusta::Listener {
public:
    explicit CatchUp(AnimationSystem* system) : system_(system) {}
    bool OnFrustaRefreshed(const ViewFrusta& frusta) override { return system_->CatchUpSeen(frusta); }

private:
    AnimationSystem* system_;
};

AnimationSystem::AnimationSystem() : catchUp_(std::make_shared<CatchUp>(this)) {
    animators_.reserve(256);
}

bool AnimationSystem::CatchUpSeen(const ViewFrusta& frusta) {
    bool wrote = false;
    for (size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i]) wrote = a->CatchUpIfSeen(frusta) || wrote;
    return wrote;
}

AnimationSystem* AnimationSystem::Get() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (auto* s = engine->GetModule<AnimationSystem>()) return s;
    return engine->AddModule(std::make_unique<AnimationSystem>());
}

void AnimationSystem::Run(EnginePhase phase) {
    if (phase != EnginePhase::Animation) return;
    // Drawn runs have frusta (from the last drawn frame); hearing their refresh lets a figure that comes
    // into view be posed before it is drawn.
    frusta_ = ViewFrusta::Find();
    if (frusta_ && frusta_ != listening_) {
        frusta_->Listen(catchUp_);
        listening_ = frusta_;
    }
    running_ = true;
    headlessScansLeft_ = kHeadlessScansPerFrame;
    // By index: animator events may switch animators on (appended) or off (emptied).
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (!a) continue;
        a->Evaluate(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime
                                                                      : Time::deltaTime);
    }
    running_ = false;
    if (holes_) {
        std::erase(animators_, nullptr);
        holes_ = false;
    }
}

void AnimationSystem::Add(Animator* animator) {
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
        animators_.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
    auto it = std::find(animators_.begin(), animators_.end(), animator);
    if (it == animators_.end()) return;
    // Erasing during the walk would shift later animators down one place and make Run skip one.
    if (running_) {
        *it = nullptr;
        holes_ = true;
    } else {
        animators_.erase(it);
    }
}

size_t AnimationSystem::animatorCount() const {
    return static_cast<size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}
