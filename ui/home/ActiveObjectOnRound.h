// An object shown only on one level index (or on every level but one), decided when it first runs.
#pragma once

#include "engine/core/Component.h"

#include <cstdint>

class ActiveObjectOnRound : public Component {
public:
    /// The level index compared with `Static::CurrentRound`.
    int32_t _roundCompare = 0;
    /// True: kept only on that level; false: hidden on that level.
    bool _isEqual = true;

protected:
    void Start() override;
};
