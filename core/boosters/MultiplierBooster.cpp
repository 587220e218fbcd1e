// The multiplying boosters before and during a level.
#include "core/boosters/MultiplierBooster.h"

#include "core/GameMaster.h"

#include <utility>

MultiplierBooster::MultiplierBooster(std::string name, std::function<void(float factor)> apply,
                                     bool startsGame)
    : _name(std::move(name)), _apply(std::move(apply)), _startsGame(startsGame) {}

void MultiplierBooster::Active() {
    if (_apply) _apply(1 + increaseValue);
    if (!_startsGame) return;
    if (GameMaster* gm = GameMaster::I()) gm->StartGame();
}

MultiplierBoosterIngame::MultiplierBoosterIngame(std::function<void(float factor)> apply)
    : _apply(std::move(apply)) {}

void MultiplierBoosterIngame::Booster() {
    BoosterIngame::Booster();
    if (_apply) _apply(1 + increaseValue);
}
