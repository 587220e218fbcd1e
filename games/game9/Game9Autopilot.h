// The strike game played by the stick alone, from the arrow a player sees round the character.
#pragma once

#include "engine/core/Object.h"
#include "games/common/Autopilot.h"

class Transform;

namespace Game9 {

/// Good steers along the arrow to the nearest opponent and lets the strikes come; bad keeps to a corner of
/// the arena.
class Game9Autopilot : public Autopilot {
protected:
    void Play() override;

private:
    Ref<Transform> _arrow;
};

}  // namespace Game9
