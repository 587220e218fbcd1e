// The in-game screen's progress and clock.
#include "games/game9/PanelInGame.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/common/LevelClock.h"

#include <algorithm>
#include <cstdio>

namespace Game9 {

// Turns the game's counts and remaining seconds into what the screen shows, skipping the progress
// fill or count when its widget is not set.
void PanelInGame::ShowProgress(int current, int goal) {
    if (_fillProgress) {
        // A goal of 0 or less gives an empty bar instead of a division by zero, and overshooting
        // stays full: 3 of 4 gives 0.75, 5 of 4 gives 1.
        const float share = goal > 0 ? std::clamp(static_cast<float>(current) / goal, 0.0f, 1.0f) : 0.0f;
        Vector2 max = _fillProgress->anchorMax;
        max.x = share;
        _fillProgress->anchorMax = max;
    }
    if (_tmpProgressValue) {
        // Fits the longest case: two ints of 11 characters, the slash and the terminator make 24.
        char buffer[24];
        const int n = std::snprintf(buffer, sizeof buffer, "%d/%d", current, goal);
        _tmpProgressValue->text.assign(buffer, static_cast<size_t>(std::max(0, n)));
    }
}

void PanelInGame::ShowTime(float remainingSeconds) {
    ShowClock(_tmpTimeCounter, remainingSeconds, ClockFormat::SecondsHundredths);
}

}  // namespace Game9
