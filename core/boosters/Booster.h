// Base of a pre-game booster: a small advantage in one mini-game, earned with a rewarded advertisement.
#pragma once

#include "engine/core/Component.h"

#include <string>

class Booster : public Component {
public:
    /// The booster's name for placements and analytics, e.g. "IncreaseSpeed".
    virtual std::string GetName() = 0;
    /// Applies the effect; some boosters also start play.
    virtual void Active() = 0;
    /// What the grant's pop puts for "{0}": the seconds, steps or members it adds.
    float grantAmount = 0;
    virtual float GrantAmount() const { return grantAmount; }

    /// The analytics of a granted booster, pre-game or in-game: "Button_Click" with "Booster_" + name, then
    /// "Booster" with the game's name, "_" and the booster's name.
    static void LogTaken(const std::string& boosterName);
    /// "GetBooster_" + name: the advertisement placement of a booster.
    static std::string Placement(const std::string& boosterName) { return "GetBooster_" + boosterName; }
};
