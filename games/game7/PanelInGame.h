// The smash game's in-game screen: the hit count with its bar, and the clock.
#pragma once

#include "ui/PanelBase.h"

class RectTransform;
class Text;

namespace Game7 {

class PanelInGame : public PanelBase {
public:
    /// The bar's fill: its right edge is the share of the goal reached.
    RectTransform* _fillProgress = nullptr;
    Text* _tmpProgressValue = nullptr;
    Text* _tmpTimeCounter = nullptr;

    /// At load: the text's room for the widest count, then the bar and text at 0 / total.
    void PrepareProgress(int total);
    /// The bar at current / total and the text "current/total".
    void UpdateUIProgress(int current, int total);
    /// The clock: seconds and hundredths, two digits each ("05:07"); "00:00" at or below zero.
    void ShowTime(float remainingSeconds);
};

}  // namespace Game7
