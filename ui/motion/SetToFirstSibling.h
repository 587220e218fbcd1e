// Moves its object to the first place among its siblings when it first runs, so it draws behind them.
#pragma once

#include "engine/core/Component.h"

class SetToFirstSibling : public Component {
protected:
    void Start() override;
};
