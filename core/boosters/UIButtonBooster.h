// The button of a pre-game booster: a rewarded advertisement, then the booster applies.
#pragma once

#include "core/GamePlayControl.h"
#include "engine/core/Component.h"

class Booster;
class Button;

/// One tap asks for one advertisement: the button stays off until it answers; a reward applies the
/// booster once and hides the container, no reward gives the button back.
class UIButtonBooster : public Component {
public:
    /// The button on this object when left unset.
    Button* button = nullptr;
    /// The booster on this object when left unset.
    ::Booster* booster = nullptr;
    /// Run after the booster is applied (for boosters whose game starts play from here).
    ActionList onSuccess;

    /// The click: Fx_Click and the rewarded advertisement "GetBooster_" + name.
    void OnClick();

protected:
    void Awake() override;
    void Start() override;

private:
    void Granted();
    bool pending_ = false;
    bool used_ = false;
};
