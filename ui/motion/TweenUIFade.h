// A one-shot alpha fade of an image, on enable or on call, optionally in real time.
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

class Image;

class TweenUIFade : public Component {
public:
    /// Taken from the object when unset.
    Image* image = nullptr;
    /// Alphas, 0..1; the colour itself is kept.
    float start = 0;
    float end = 1;
    /// Seconds.
    float duration = 0.3f;
    /// Seconds before the fade starts (the image sits at `start` meanwhile).
    float delay = 0;
    Ease ease = Ease::Linear;
    /// Runs in real time, also while the time scale is 0.
    bool ignoreTimeScale = false;
    /// Plays every time the object is enabled.
    bool onEnable = true;

    /// Kills the image's tweens, sets the alpha to `start` and fades to `end`.
    void Fade() { Fade(end); }
    /// The same toward another alpha.
    void Fade(float toAlpha);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Tween tween_;
};
