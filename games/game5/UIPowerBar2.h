// The power meter on screen: a slider whose needle follows the player's power, and the two arrows that
// mark the target zone on it.
#pragma once

#include "engine/core/Component.h"

class RectTransform;
class Slider;

namespace Game5 {

class UIPowerBar2 : public Component {
public:
    /// 0..1, the needle.
    Slider* _slider = nullptr;
    /// Markers placed on the bar; their anchored x (from the bar's centre) is where the zone starts and
    /// ends.
    RectTransform* _leftArrow = nullptr;
    RectTransform* _rightArrow = nullptr;
    /// The zone as fractions of the bar, read from the arrows by SetValue.
    float MinValue = 0;
    float MaxValue = 0;
    /// Seconds the needle takes to reach a new fill.
    float needleSeconds = 0.1f;

    /// Needle to 0 and the zone read from the arrows.
    void SetValue();
    /// The arrow's place on the bar as a fraction 0..1: (anchored x + half the bar's width) / width,
    /// clamped; 0 on a bar without width or without the arrow.
    float CalculateArrowValue(const RectTransform* arrow) const;
    /// Moves the needle toward `fill` (0..1), reaching it in `needleSeconds`.
    void UpdateValue(float fill);
    /// The needle's value now.
    float needle() const;

protected:
    void Update() override;

private:
    float _target = 0;
    float _from = 0;
    float _elapsed = 0;
};

}  // namespace Game5
