// Button motions: breathing scale, shake bursts and the shine sweep.
#include "ui/motion/UIButtonMotion.h"

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Image.h"

#include <algorithm>

// ---- breathing --------------------------------------------------------------------------------

void UIScaleButton::Start() {
    // The yoyo returns to the scale the object has when the tween begins, so set that scale
    // beforehand.
    tween_ = Tw::Scale(transform(), _valueScale, _time).SetEase(_ease).SetLoops(-1, LoopType::Yoyo);
}

void UIScaleButton::OnDisable() {
    tween_.Kill();
}

void UIScaleButton::OnDestroy() {
    tween_.Kill();
}

// ---- shake bursts -----------------------------------------------------------------------------

void UIShakeButton::Start() {
    Shake();
}

void UIShakeButton::Shake() {
    // The callbacks hold a `Ref` and test it, because the component may be gone when a burst or
    // pause ends.
    Ref<UIShakeButton> self(this);
    shake_ = Tw::ShakeRotation(transform(), _duration, _shakingRotation, 10, 90, true)
                 .SetLoops(std::max(1, _numLoopPerShake), LoopType::Yoyo)
                 .OnComplete([self] {
                     if (!self) return;
                     // Sorting the two ends lets `_interval` be given in either order: (3, 1.5)
                     // draws from the same range as (1.5, 3).
                     const float lo = std::min(self->_interval.x, self->_interval.y);
                     const float hi = std::max(self->_interval.x, self->_interval.y);
                     // Each burst schedules the next through this pause, so the chain lives in one
                     // of the two tweens at a time.
                     self->pause_ = Tw::DelayedCall(Random::Range(lo, hi), [self] {
                                        if (self) self->Shake();
                                    }).SetTarget(self->transform());
                 });
}

// Both handles are killed because the chain may be in a burst or in a pause.
void UIShakeButton::KillAll() {
    shake_.Kill();
    pause_.Kill();
}

void UIShakeButton::OnDisable() {
    KillAll();
}

void UIShakeButton::OnDestroy() {
    KillAll();
}

// ---- shine sweep ------------------------------------------------------------------------------

void UILightningButton::Start() {
    Sweep();
}

void UILightningButton::Sweep() {
    if (!_imgMove) return;
    Image* img = _imgMove;
    Transform* shine = img->transform();
    // Undoes the half-transparent end of the previous sweep before the next begins.
    img->color = img->color.WithAlpha(1);
    // With the default 250 the shine travels from x -250 to 250, 500 units in one second.
    shine->SetLocalPosition({-_posMoveX, 0, 0});
    fade_ = Tw::Value<float>(1.0f, 0.5f, _timeMove, [img](float a) {
                img->color = img->color.WithAlpha(a);
            }).SetTarget(img);
    Ref<UILightningButton> self(this);
    // Fade and move share `_timeMove`, so the restart comes as both reach their end.
    move_ = Tw::LocalMove(shine, {_posMoveX, 0, 0}, _timeMove).OnComplete([self] {
        if (self && self->gameObject()->activeInHierarchy()) self->Sweep();
    });
}

void UILightningButton::OnDestroy() {
    fade_.Kill();
    move_.Kill();
}
