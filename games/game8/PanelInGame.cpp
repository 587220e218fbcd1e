// The in-game screen's clock.
#include "games/game8/PanelInGame.h"

#include "games/common/LevelClock.h"

namespace Game8 {

void PanelInGame::ShowTime(float remainingSeconds) {
    ShowClock(_tmpTimeCounter, remainingSeconds, ClockFormat::SecondsHundredths);
}

}  // namespace Game8
