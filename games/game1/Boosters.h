// The doll game's speed boosters: before the level and once during it, each a 15 % faster player.
#pragma once

#include "core/boosters/Booster.h"
#include "core/boosters/BoosterIngame.h"

#include <string>

namespace Game1 {

/// Pre-game: does not start play and does not hide the in-game booster, so the two gains stack.
class BoosterSpeed : public ::Booster {
public:
    float increaseValue = 0.15f;
    std::string GetName() override { return "IncreaseSpeed"; }
    /// The player's moveSpeed x (1 + increaseValue).
    void Active() override;
};

class BoosterSpeedIngame : public ::BoosterIngame {
public:
    float increaseValue = 0.15f;

protected:
    void Booster() override;
};

}  // namespace Game1
