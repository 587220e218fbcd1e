// One-shot scale.
#include "ui/motion/TweenScale.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"

// Plays a delayed scale tween that restarts from `startScale` whatever size the object had;
// disabling stops it at the size it has reached.
void TweenScale::OnEnable() {
    if (onEnable) Scale();
}

void TweenScale::Scale(const Vector3& target) {
    Transform* t = transform();
    Tw::Kill(t);
    t->SetLocalScale(startScale);
    tween_ = Tw::Scale(t, target, duration).SetDelay(delay).SetEase(ease).SetUnscaled(ignoreTimeScale);
}

void TweenScale::OnDisable() {
    tween_.Kill();
}

void TweenScale::OnDestroy() {
    tween_.Kill();
}
