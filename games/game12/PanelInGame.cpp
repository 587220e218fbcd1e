// The escape's play screen.
#include "games/game12/PanelInGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "games/common/LevelClock.h"

namespace Game12 {

// Switches the hint and the countdown board on or off, and hands the remaining seconds to the
// shared clock helper.
void PanelInGame::ShowTut() {
    if (tutObject) tutObject->SetActive(true);
}

void PanelInGame::HideTut() {
    if (tutObject) tutObject->SetActive(false);
}

void PanelInGame::ShowTimeCountDownBoard() {
    // The board is reached through the text's parent, so a text without one is skipped.
    if (tmpCountDown && tmpCountDown->transform()->parent())
        tmpCountDown->transform()->parent()->gameObject()->SetActive(true);
}

void PanelInGame::SetTextCountDown(float seconds) {
    ShowClock(tmpCountDown, seconds, ClockFormat::Seconds);
}

}  // namespace Game12
