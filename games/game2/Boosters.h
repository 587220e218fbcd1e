// The glass bridge's magic-step boosters: a wrong pane that does not drop the player.
#pragma once

#include "core/boosters/Booster.h"
#include "core/boosters/BoosterIngame.h"

#include <string>

namespace Game2 {

/// Before the level; starts play once granted.
class BoosterMagicStep : public ::Booster {
public:
    int amount = 1;
    std::string GetName() override { return "AddMagicStep"; }
    /// The player's magic-step count set to `amount`, then play starts.
    void Active() override;
};

/// Once during the level; sets the count (it does not add to it).
class BoosterMagicStepIngame : public ::BoosterIngame {
public:
    int amount = 1;

protected:
    void Booster() override;
};

}  // namespace Game2
