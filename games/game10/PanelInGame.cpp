// The meter's needle and the hints' highlight.
#include "games/game10/PanelInGame.h"

#include "engine/core/Transform.h"
#include "games/game10/UITapButton.h"

namespace Game10 {

// Shows the walker's balance on the play screen: the needle's angle is interpolated between the
// two range angles, so 0.25 between 80 and -80 gives 40 degrees, and the hints are brightened,
// dimmed or pulsed. A missing needle or hint is skipped.
void PanelInGame::UpdateValueBar(float val) {
    if (!_pointBar) return;
    const float angle = _rangePoint.x + Mathf::Clamp01(val) * (_rangePoint.y - _rangePoint.x);
    _pointBar->SetLocalEulerAngles({0, 0, angle});
}

void PanelInGame::HighlightSide(bool right) {
    UITapButton* on = right ? _uITapRight : _uITapLeft;
    UITapButton* off = right ? _uITapLeft : _uITapRight;
    if (on) on->HightlightTap();
    if (off) off->UnHightlightTap();
}

void PanelInGame::PulseTap(bool right) {
    if (UITapButton* b = right ? _uITapRight : _uITapLeft) b->ShowTap();
}

}  // namespace Game10
