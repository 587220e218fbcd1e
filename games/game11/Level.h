// The one object of each climbing map that the game reads: where the final somersault lands.
#pragma once

#include "engine/core/Component.h"

class Transform;

namespace Game11 {

class Level : public Component {
public:
    Transform* _posRoll = nullptr;
    Transform* PosRoll() const { return _posRoll; }
};

}  // namespace Game11
