// The settings panel: it announces when it shows and hides, so overlays (the native ad) can step aside.
#pragma once

#include "engine/base/Event.h"
#include "ui/PanelBase.h"

class PanelSetting : public PanelBase {
public:
    /// True when the panel is enabled, false when it is disabled.
    inline static StaticEvent<bool> OnShowHide;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
