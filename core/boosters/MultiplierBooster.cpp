// The scene-configured boosters before and during a level.
#include "core/boosters/MultiplierBooster.h"

#include "core/GameMaster.h"

#include <utility>

ActionBooster::ActionBooster(std::string name, std::function<void()> apply, bool startsGame)
    : _name(std::move(name)), _apply(std::move(apply)), _startsGame(startsGame) {}

void ActionBooster::Active() {
    if (_apply) _apply();
    if (!_startsGame) return;
    if (GameMaster* gm = GameMaster::I()) gm->StartGame();
}

ActionBoosterIngame::ActionBoosterIngame(std::function<void()> apply) : _apply(std::move(apply)) {}

void ActionBoosterIngame::Booster() {
    BoosterIngame::Booster();
    if (_apply) _apply();
}

// The factor is read when the booster is granted: the scene sets increaseValue after building it.
MultiplierBooster::MultiplierBooster(std::string name, std::function<void(float factor)> apply,
                                     bool startsGame)
    : ActionBooster(
          std::move(name),
          [this, apply = std::move(apply)] {
              if (apply) apply(1 + increaseValue);
          },
          startsGame) {}

MultiplierBoosterIngame::MultiplierBoosterIngame(std::function<void(float factor)> apply)
    : ActionBoosterIngame([this, apply = std::move(apply)] {
          if (apply) apply(1 + increaseValue);
      }) {}
