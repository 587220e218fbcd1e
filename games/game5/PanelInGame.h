// The rope game's in-game screen: the power meter, the out-of-zone warning and the clock.
#pragma once

#include "ui/PanelBase.h"

class GameObject;
class Text;

namespace Game5 {

class UIPowerBar2;

class PanelInGame : public PanelBase {
public:
    UIPowerBar2* _uIPowerBar2 = nullptr;
    /// Shown while the power is outside the zone.
    GameObject* _warningObject = nullptr;
    Text* _tmpTimeCounter = nullptr;

    /// Shows or hides the warning (only a change switches the object).
    void ShowWarning(bool on);
    /// Writes the clock: whole seconds and hundredths, both with two digits ("44:05"); "00:00" at or below
    /// zero.
    void ShowTime(float remainingSeconds);
};

}  // namespace Game5
