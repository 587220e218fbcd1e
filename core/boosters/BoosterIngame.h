// Base of an in-game booster: a button on the in-game panel, taken once per scene for a rewarded ad.
#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"

#include <functional>
#include <string>

class Button;

/// Sits on the button's object. When it first runs it hides the button if the level started with a
/// pre-game booster, else attaches its click. One tap asks for one advertisement; the reward runs
/// `Booster()` once, whose base step hides the button and logs; overrides call it first, then apply the
/// effect.
class BoosterIngame : public Component {
public:
    /// The booster's name for placements and analytics.
    std::string _boosterName;

    /// The button on this object.
    Button* btnBooster() const;
    /// Attaches the click (once, however often it is called).
    virtual void SetClick_BtnBooster();

    /// Taken in this scene.
    bool used() const { return used_; }
    /// What the grant's pop puts for "{0}": the seconds, steps or members it adds.
    float grantAmount = 0;
    virtual float GrantAmount() const { return grantAmount; }

protected:
    /// The effect. The base hides the button and logs "Button_Click" and "Booster".
    virtual void Booster();
    void Start() override;
    /// The click: Fx_Click and the rewarded advertisement "GetBooster_" + `_boosterName`. `onClose`, if
    /// given, runs when the advertisement closes or at once when none can be shown (for boosters that
    /// pause the game while it is up), as long as this booster still exists.
    void AskForBooster(std::function<void()> onClose = {});

private:
    Connection click_;
    bool pending_ = false;
    bool used_ = false;
};
