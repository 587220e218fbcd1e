// The crowd runner played through the stick alone.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "games/common/Autopilot.h"

#include <vector>

class Transform;

namespace Game13 {

/// Sees what a player sees: the crowd, the grey runners waiting ahead, the saws on their tracks and the
/// spinning bars. It holds the stick all the way (the crowd runs while a finger is down). Good steers for
/// the side of the road that is clear of the next hazards and holds the most runners; bad steers into the
/// next hazard.
class Game13Autopilot : public Autopilot {
public:
    /// How far ahead of the crowd (world units) hazards and runners count.
    float lookAhead = 9;

protected:
    void Play() override;

private:
    bool SeeRoad();
    /// Danger of a lane at world x over the stretch ahead: how many hazards sweep it.
    float Danger(float x, float z) const;
    float Runners(float x, float z) const;

    struct Sweep {
        /// The x range the hazard reaches, and the z range.
        Vector2 xs;
        Vector2 zs;
    };
    Ref<Transform> _crowd;
    std::vector<Sweep> _hazards;
    std::vector<Ref<Transform>> _runners;
    float _left = -3;
    float _right = 3;
};

}  // namespace Game13
