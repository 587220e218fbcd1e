// The settings panel: it announces when it shows and hides, so overlays (the native ad) can step aside.
#pragma once

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "ui/PanelBase.h"

class PanelSetting : public PanelBase {
public:
    /// True when the panel is enabled, false when it is disabled.
    inline static StaticEvent<bool> OnShowHide;

    /// A line on the card saying that no sound device opened: shown the first time the panel opens in a
    /// run where that happened (the switches still work and are kept for the next run).
    Ref<GameObject> _noSoundNote;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
