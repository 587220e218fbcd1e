// The clock's text, the hint and the magic-step badge.
#include "games/game2/PanelInGame.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Game2 {

// Equal text is left alone, so this can be called every frame and writes only when the shown value
// changes.
void PanelInGame::SetTextCountDown(std::string_view str) {
    if (!_tmpCountDown || _tmpCountDown->text == str) return;
    _tmpCountDown->text.assign(str.data(), str.size());
}

// The argument is the number of lanes in the row, not a lane index: 3 shows the middle hand, 2
// hides it.
void PanelInGame::ShowTut(int lane) {
    if (_midHandTut) _midHandTut->SetActive(lane == 3);
    if (_tutObject) _tutObject->SetActive(true);
}

void PanelInGame::HideTut() {
    if (_tutObject) _tutObject->SetActive(false);
}

void PanelInGame::SetHint(std::string_view str) {
    if (_tmpHint && _tmpHint->text != str) _tmpHint->text.assign(str.data(), str.size());
}

// Zero and below hide the badge; the player's count is -1 after a fall. The old number stays in
// the hidden text and is corrected at the next positive count.
void PanelInGame::ShowMagicSteps(int count) {
    const bool show = count > 0;
    if (_magicBadge && _magicBadge->activeSelf() != show) _magicBadge->SetActive(show);
    if (!show || !_tmpMagic) return;
    char text[16];
    const int n = std::snprintf(text, sizeof text, "x%d", count);
    if (_tmpMagic->text != std::string_view(text, static_cast<size_t>(n)))
        _tmpMagic->text.assign(text, static_cast<size_t>(n));
}

}  // namespace Game2
