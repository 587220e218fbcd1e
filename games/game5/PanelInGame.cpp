// The in-game screen's warning and clock.
#include "games/game5/PanelInGame.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "games/common/LevelClock.h"

#include <string_view>

namespace Game5 {

void PanelInGame::ShowWarning(bool on) {
    if (_warningObject && _warningObject->activeSelf() != on) _warningObject->SetActive(on);
}

void PanelInGame::ShowTime(float remainingSeconds) {
    if (!_tmpTimeCounter) return;
    char buffer[16];
    const int n = FormatClock(remainingSeconds, ClockFormat::SecondsHundredths, buffer);
    // The view covers just the n characters written and points into the local buffer, so the label
    // has to take a copy.
    const std::string_view shown(buffer, static_cast<size_t>(n));
    // Comparing first leaves the label untouched on calls where the formatted time is the same.
    if (_tmpTimeCounter->text != shown) _tmpTimeCounter->text.assign(shown);
}

}  // namespace Game5
