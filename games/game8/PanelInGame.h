// The shape-row game's in-game screen: the step clock and the three shape buttons.
#pragma once

#include "ui/PanelBase.h"

class Text;

namespace Game8 {

class PanelInGame : public PanelBase {
public:
    Text* _tmpTimeCounter = nullptr;

    /// Seconds and hundredths, two digits each ("05:50"); "00:00" at or below zero.
    void ShowTime(float remainingSeconds);
};

}  // namespace Game8
