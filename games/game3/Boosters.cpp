// More-time boosters of the candy game.
#include "games/game3/Boosters.h"

#include "games/game3/Game3Control.h"

namespace Game3 {

void BoosterMoreTime::Active() {
    if (Game3Control* c = Game3Control::I()) c->TimeStartBonus = increase;
}

void BoosterMoreTimeIngame::Booster() {
    ::BoosterIngame::Booster();
    if (Game3Control* c = Game3Control::I()) c->AddTime(increase);
}

}  // namespace Game3
