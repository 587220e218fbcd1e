// The climbing game's play screen: the clock and the warning after a stab on stone.
#pragma once

#include "engine/tween/Tween.h"
#include "ui/PanelBase.h"

class GameObject;
class Text;

namespace Game11 {

class PanelInGame : public PanelBase {
public:
    GameObject* _warning = nullptr;
    Text* _tmpTimeCounter = nullptr;
    /// Seconds the warning stays up.
    float _warningSeconds = 1;

    /// Shows the warning for `_warningSeconds` (a new one starts the time again).
    void ShowWarning();
    /// Seconds and hundredths, two digits each ("24:05"); "00:00" at or below zero.
    void ShowTime(float remainingSeconds);

protected:
    void OnDestroy() override;

private:
    Tween _hide;
};

}  // namespace Game11
