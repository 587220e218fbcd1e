// From the intro shot to play.
#include "games/game1/PanelBegin.h"

#include "engine/core/GameObject.h"
#include "games/common/Feedback.h"
#include "games/game1/enemCtr.h"

namespace Game1 {

void PanelBegin::MoveToPlay() {
    // A second tap while the doll turns would start the level twice.
    if (_moving) return;
    _moving = true;
    if (camBegin) camBegin->SetActive(false);
    if (camInGame) camInGame->SetActive(true);
    if (goTap) goTap->SetActive(false);
    if (goRoundBar) goRoundBar->SetActive(false);
    if (boss) boss->DoRotateToDefault(turnSeconds);
    Invoke([] { Flow::Start(); }, startDelay);
}

}  // namespace Game1
