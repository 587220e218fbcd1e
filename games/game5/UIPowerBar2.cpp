// The meter's zone from its arrows, and the needle's short glide to each new power.
#include "games/game5/UIPowerBar2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Game5 {

void UIPowerBar2::SetValue() {
    _target = _from = 0;
    _elapsed = needleSeconds;
    if (_slider) _slider->SetValue(0);
    MinValue = CalculateArrowValue(_leftArrow);
    MaxValue = CalculateArrowValue(_rightArrow);
}

float UIPowerBar2::CalculateArrowValue(const RectTransform* arrow) const {
    const auto* bar = gameObject()->GetComponent<RectTransform>();
    if (!arrow || !bar) return 0;
    const float half = bar->rect().width * 0.5f;
    if (half <= 0) return 0;
    return Mathf::Clamp01((arrow->anchoredPosition().x + half) / (2 * half));
}

void UIPowerBar2::UpdateValue(float fill) {
    // Called every frame with the power: a new target restarts the glide from where the needle is, as a
    // fresh 0.1 s tween would, without making one.
    if (fill == _target) return;
    _from = needle();
    _target = fill;
    _elapsed = 0;
}

float UIPowerBar2::needle() const {
    return _slider ? _slider->value() : 0;
}

void UIPowerBar2::Update() {
    if (!_slider || _elapsed >= needleSeconds) return;
    _elapsed += Time::deltaTime;
    const float t = needleSeconds > 0 ? Mathf::Clamp01(_elapsed / needleSeconds) : 1;
    _slider->SetValue(_from + (_target - _from) * t);
}

}  // namespace Game5
