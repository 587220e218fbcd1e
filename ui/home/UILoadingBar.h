// A bar that fills from the left as loading goes on: a rounded fill stretched over a share of its track.
#pragma once

#include "engine/core/Component.h"

class RectTransform;

class UILoadingBar : public Component {
public:
    /// The fill, a child of the track stretched from the track's left edge.
    RectTransform* _fill = nullptr;

    /// Shows `progress` (0..1; outside values are held to the ends) of the track filled.
    void SetProgress(float progress);
    float progress() const { return progress_; }

private:
    float progress_ = 0;
};
