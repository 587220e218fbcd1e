// The candy game's more-time boosters: 15 s more on the countdown, before the level or once during it.
#pragma once

#include "core/boosters/Booster.h"
#include "core/boosters/BoosterIngame.h"

#include <string>

namespace Game3 {

/// Pre-game: the bonus seconds the countdown starts with; it does not start play.
class BoosterMoreTime : public ::Booster {
public:
    /// Seconds.
    int increase = 15;
    std::string GetName() override { return "AddMoreTime"; }
    /// Sets the controller's start bonus to `increase`.
    void Active() override;
};

/// In-game: taken before the needle's first touch it raises the starting time, later it extends the
/// running countdown.
class BoosterMoreTimeIngame : public ::BoosterIngame {
public:
    int increase = 15;

protected:
    void Booster() override;
};

}  // namespace Game3
