// Speed boosters of the doll game.
#include "games/game1/Boosters.h"

#include "games/game1/PlayerController.h"

namespace Game1 {

void BoosterSpeed::Active() {
    if (PlayerController* p = PlayerController::I()) p->moveSpeed *= 1 + increaseValue;
}

void BoosterSpeedIngame::Booster() {
    ::BoosterIngame::Booster();
    if (PlayerController* p = PlayerController::I()) p->moveSpeed *= 1 + increaseValue;
}

}  // namespace Game1
