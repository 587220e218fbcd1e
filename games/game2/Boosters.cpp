// Magic steps before and during the level.
#include "games/game2/Boosters.h"

#include "games/common/Feedback.h"
#include "games/game2/PlayerControl.h"

namespace Game2 {

void BoosterMagicStep::Active() {
    if (PlayerControl* p = PlayerControl::I()) p->amountMagicStep = amount;
    Flow::Start();
}

void BoosterMagicStepIngame::Booster() {
    ::BoosterIngame::Booster();
    if (PlayerControl* p = PlayerControl::I()) p->amountMagicStep = amount;
}

}  // namespace Game2
