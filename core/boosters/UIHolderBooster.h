// The container of a level's pre-game booster buttons on the start screen.
#pragma once

#include "core/Singleton.h"

/// Hidden when a pre-game booster is granted and when the start button is pressed.
class UIHolderBooster : public Singleton<UIHolderBooster> {
public:
    UIHolderBooster() { m_IsNeedDestroy = true; }

    /// Switches the container on.
    void Show();
    /// Switches the container off.
    void Hide();
};
