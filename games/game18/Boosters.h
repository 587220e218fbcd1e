// The rope game's in-game boosters: the shield, which pauses the rope and the game under its rewarded
// advertisement, and the speed button, hidden once a speed booster was taken.
#pragma once

#include "core/boosters/BoosterIngame.h"
#include "core/boosters/MultiplierBooster.h"
#include "engine/base/Event.h"

namespace Game18 {

class ShieldBoosterIngame : public BoosterIngame {
public:
    void SetClick_BtnBooster() override;
    /// An advertisement asked for and not yet closed.
    bool pending() const { return _pending; }

protected:
    void Start() override;
    void Booster() override;

private:
    void Ask();
    Connection _click;
    bool _pending = false;
};

class SpeedBoosterIngame : public MultiplierBoosterIngame {
public:
    using MultiplierBoosterIngame::MultiplierBoosterIngame;

protected:
    void Start() override;
};

}  // namespace Game18
