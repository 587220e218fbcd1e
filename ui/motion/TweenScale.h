// A one-shot scale from a start size to a target size, on enable or on call, optionally in real time.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

class TweenScale : public Component {
public:
    Vector3 startScale{0, 0, 0};
    Vector3 targetScale{1, 1, 1};
    /// Seconds.
    float duration = 0.3f;
    /// Seconds before the scale starts (it sits at `startScale` meanwhile).
    float delay = 0;
    Ease ease = Ease::OutBack;
    /// Runs in real time, also while the time scale is 0.
    bool ignoreTimeScale = false;
    /// Plays every time the object is enabled.
    bool onEnable = true;

    /// Kills the transform's tweens, sets `startScale` and scales to `targetScale`.
    void Scale() { Scale(targetScale); }
    /// The same toward another target.
    void Scale(const Vector3& target);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Tween tween_;
};
