// Power boosters of the rope game.
#include "games/game5/Boosters.h"

#include "core/GameMaster.h"
#include "games/game5/PlayerControl.h"

namespace Game5 {

void BoosterMorePower::Active() {
    // The power goes up before play starts, so the first tap already has it: an increase of 0.15
    // makes each tap 1.15 times as strong.
    if (PlayerControl* p = PlayerControl::I()) p->AddMorePower(increaseValue);
    if (GameMaster* gm = GameMaster::I()) gm->StartGame();
}

void BoosterMorePowerIngame::Booster() {
    ::BoosterIngame::Booster();
    // The base booster has run by now; play is already under way, so only the power changes here.
    if (PlayerControl* p = PlayerControl::I()) p->AddMorePower(increaseValue);
}

}  // namespace Game5
