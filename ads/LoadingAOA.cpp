// The app-open waiting overlay: visibility and a real-time fill tween.
#include "ads/LoadingAOA.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tw.h"

#include <algorithm>

// Keeps at most one running fill tween, killing the old one before another starts, and each tween
// step passes through SetFill to the stored fill and the optional view.
void LoadingAOA::ShowLoading(float seconds) {
    gameObject()->SetActive(true);
    if (view) view->SetShown(true);
    _fillTween.Kill();
    SetFill(0);
    AnimateTo(seconds);
}

void LoadingAOA::ForceLoadingDone(float seconds) {
    _fillTween.Kill();
    AnimateTo(seconds);
}

void LoadingAOA::HideLoading() {
    _fillTween.Kill();
    gameObject()->SetActive(false);
    if (view) view->SetShown(false);
}

bool LoadingAOA::isShown() const {
    return gameObject()->activeSelf();
}

void LoadingAOA::OnDestroy() {
    // The tween's callback captures `this`, so it must not outlive the component.
    _fillTween.Kill();
}

void LoadingAOA::SetFill(float fill) {
    _fill = std::clamp(fill, 0.0f, 1.0f);
    if (view) view->SetFill(_fill);
}

void LoadingAOA::AnimateTo(float seconds) {
    // Starts from the current fill: forced at 0.4 over 0.5 s, the bar covers the remaining 0.6 in
    // that time.
    _fillTween = Tw::Value(_fill, 1.0f, std::max(0.0f, seconds), [this](float v) { SetFill(v); })
                     .SetEase(Ease::Linear)
                     .SetUnscaled(true)
                     .SetTarget(this);
}
