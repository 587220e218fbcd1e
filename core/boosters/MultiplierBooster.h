// Boosters that multiply one value of a mini-game by (1 + increaseValue): the pre-game tile and the
// in-game button, configured by the scene with the value they act on.
#pragma once

#include "core/boosters/Booster.h"
#include "core/boosters/BoosterIngame.h"

#include <functional>
#include <string>

/// Pre-game: applies the factor when granted; one that `startsGame` then starts play.
class MultiplierBooster : public Booster {
public:
    /// `apply` gets the factor (1 + increaseValue) and multiplies the game's value by it.
    MultiplierBooster(std::string name, std::function<void(float factor)> apply, bool startsGame);

    /// Fraction added, 0.15 = 15 % more.
    float increaseValue = 0.15f;

    std::string GetName() override { return _name; }
    void Active() override;

private:
    std::string _name;
    std::function<void(float)> _apply;
    bool _startsGame = false;
};

/// In-game: once per scene, the base step (the button hides, the take is logged), then the factor.
class MultiplierBoosterIngame : public BoosterIngame {
public:
    explicit MultiplierBoosterIngame(std::function<void(float factor)> apply);

    /// Fraction added, 0.15 = 15 % more.
    float increaseValue = 0.15f;

protected:
    void Booster() override;

private:
    std::function<void(float)> _apply;
};
