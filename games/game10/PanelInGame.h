// The plank game's play screen: the balance meter with its needle and the two tap hints.
#pragma once

#include "engine/base/Math.h"
#include "ui/PanelBase.h"

class Transform;

namespace Game10 {

class UITapButton;

class PanelInGame : public PanelBase {
public:
    /// The meter's needle; its z angle shows the balance.
    Transform* _pointBar = nullptr;
    /// Needle angles (degrees) for balance 0 (x) and 1 (y).
    Vector2 _rangePoint{80, -80};
    UITapButton* _uITapLeft = nullptr;
    UITapButton* _uITapRight = nullptr;

    const UITapButton* UITapLeft() const { return _uITapLeft; }
    const UITapButton* UITapRight() const { return _uITapRight; }

    /// Needle to the balance `val` (clamped to 0..1).
    void UpdateValueBar(float val);
    /// The right hint bright and the left dimmed (`right`), or the reverse.
    void HighlightSide(bool right);
    /// The pulse of the hint on that side.
    void PulseTap(bool right);
};

}  // namespace Game10
