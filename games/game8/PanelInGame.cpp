// The in-game screen's clock.
#include "games/game8/PanelInGame.h"

#include "games/common/UiKit.h"

namespace Game8 {

void PanelInGame::ShowTime(float remainingSeconds) {
    UiKit::ShowClock(_tmpTimeCounter, remainingSeconds);
}

}  // namespace Game8
