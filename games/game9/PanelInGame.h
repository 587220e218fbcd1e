// The strike game's in-game screen: the progress toward the goal and the clock.
#pragma once

#include "ui/PanelBase.h"

class RectTransform;
class Text;

namespace Game9 {

class PanelInGame : public PanelBase {
public:
    /// The progress bar's fill: its right anchor is the share of the goal reached.
    RectTransform* _fillProgress = nullptr;
    Text* _tmpProgressValue = nullptr;
    Text* _tmpTimeCounter = nullptr;

    /// "current/goal" and the fill at current / goal.
    void ShowProgress(int current, int goal);
    /// Seconds and hundredths, two digits each; "00:00" at or below zero.
    void ShowTime(float remainingSeconds);
};

}  // namespace Game9
