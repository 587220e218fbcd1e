// The tap hint's highlight and pulse.
#include "games/game10/UITapButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"

namespace Game10 {

namespace {
// Switches a tap hint between full size and dimmed with its overlay, and pulses it at a tap; each
// method kills the transform's running tweens before setting the scale, so an interrupted pulse
// leaves no stretched size behind.
constexpr float kDimmedScale = 0.85f;
constexpr float kPulseFactor = 1.15f;
constexpr float kPulseSeconds = 0.1f;
}  // namespace

void UITapButton::ShowTap() {
    Transform* t = transform();
    Tw::Kill(t);
    // None rests at full size like True, so a hint not yet switched peaks at 1.15, while a dimmed
    // one peaks at 0.85 x 1.15 = 0.9775.
    const float rest = _isHighLight == TypeBool::False ? kDimmedScale : 1.0f;
    t->SetLocalScale(Vector3(rest));
    Tw::Scale(t, rest * kPulseFactor, kPulseSeconds).SetLoops(2, LoopType::Yoyo);
}

void UITapButton::HightlightTap() {
    if (_isHighLight == TypeBool::True) return;
    _isHighLight = TypeBool::True;
    Tw::Kill(transform());
    transform()->SetLocalScale(Vector3(1));
    if (_blurObject) _blurObject->SetActive(false);
}

void UITapButton::UnHightlightTap() {
    if (_isHighLight == TypeBool::False) return;
    _isHighLight = TypeBool::False;
    Tw::Kill(transform());
    transform()->SetLocalScale(Vector3(kDimmedScale));
    if (_blurObject) _blurObject->SetActive(true);
}

}  // namespace Game10
