// One-shot image fade.
#include "ui/motion/TweenUIFade.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Image.h"

// Fades an image's alpha through a tween restarted by each `Fade` call and stopped on disable or
// destroy, leaving the alpha reached.
void TweenUIFade::Awake() {
    if (!image) image = GetComponent<Image>();
}

void TweenUIFade::OnEnable() {
    if (onEnable) Fade();
}

void TweenUIFade::Fade(float toAlpha) {
    // The callback keeps this pointer, so assigning `image` mid-fade does not redirect the running
    // tween.
    Image* img = image;
    if (!img) return;
    Tw::Kill(img);
    img->color = img->color.WithAlpha(start);
    tween_ =
        Tw::Value<float>(start, toAlpha, duration, [img](float a) { img->color = img->color.WithAlpha(a); })
            .SetDelay(delay)
            .SetEase(ease)
            .SetUnscaled(ignoreTimeScale)
            .SetTarget(img);
}

void TweenUIFade::OnDisable() {
    tween_.Kill();
}

void TweenUIFade::OnDestroy() {
    tween_.Kill();
}
