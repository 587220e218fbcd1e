// Loading bar fill.
#include "ui/home/UILoadingBar.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

void UILoadingBar::SetProgress(float progress) {
    // `clamp` alone would pass NaN on to the anchor; infinities, even positive, also show empty.
    progress_ = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f;
    if (_fill) _fill->anchorMax = {progress_, 1};
}
