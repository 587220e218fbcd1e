// The rope game's power boosters: before the level (it also starts play) and once during it, each a
// stronger tap.
#pragma once

#include "core/boosters/Booster.h"
#include "core/boosters/BoosterIngame.h"

#include <string>

namespace Game5 {

class BoosterMorePower : public ::Booster {
public:
    float increaseValue = 0.15f;
    std::string GetName() override { return "AddMorePower"; }
    /// The player's tap power x (1 + increaseValue), then play starts.
    void Active() override;
};

class BoosterMorePowerIngame : public ::BoosterIngame {
public:
    float increaseValue = 0.15f;

protected:
    void Booster() override;
};

}  // namespace Game5
