// Boosters configured by the scene with what they do: a pre-game tile and an in-game button that run one
// action on the game when granted, and the common kind of action, multiplying one value of the game by
// (1 + increaseValue).
#pragma once

#include "core/boosters/Booster.h"
#include "core/boosters/BoosterIngame.h"

#include <functional>
#include <string>

/// Pre-game: runs `apply` when granted; one that `startsGame` then starts play.
class ActionBooster : public Booster {
public:
    ActionBooster(std::string name, std::function<void()> apply, bool startsGame);

    std::string GetName() override { return _name; }
    void Active() override;

private:
    std::string _name;
    std::function<void()> _apply;
    bool _startsGame = false;
};

/// In-game: once per scene, the base step (the button hides, the take is logged), then `apply`.
class ActionBoosterIngame : public BoosterIngame {
public:
    explicit ActionBoosterIngame(std::function<void()> apply);

protected:
    void Booster() override;

private:
    std::function<void()> _apply;
};

/// Pre-game: multiplies the game's value by (1 + increaseValue) through `apply`, which gets the factor.
class MultiplierBooster : public ActionBooster {
public:
    MultiplierBooster(std::string name, std::function<void(float factor)> apply, bool startsGame);

    /// Fraction added, 0.15 = 15 % more.
    float increaseValue = 0.15f;
    /// The percentage added.
    float GrantAmount() const override { return increaseValue * 100; }
};

/// In-game twin of MultiplierBooster.
class MultiplierBoosterIngame : public ActionBoosterIngame {
public:
    explicit MultiplierBoosterIngame(std::function<void(float factor)> apply);

    /// Fraction added, 0.15 = 15 % more.
    float increaseValue = 0.15f;
    /// The percentage added.
    float GrantAmount() const override { return increaseValue * 100; }
};
