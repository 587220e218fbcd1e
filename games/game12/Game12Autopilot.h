// The escape played through the stick alone.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "games/common/Autopilot.h"

#include <vector>

class FieldOfView;
class GameObject;
class Transform;

namespace Game12 {

/// Sees only what a player sees: its own figure, the guards with their drawn cones, the live strips and
/// their buttons, the van. Good presses the button of every live strip, then runs for the van, waiting
/// wherever its next steps would take it into a cone (where each guard will look and stand a moment
/// later included); bad walks into the nearest guard's cone.
class Game12Autopilot : public Autopilot {
public:
    /// Seconds ahead the guards' walking and turning are extrapolated.
    float lookAhead = 0.7f;
    /// World units and degrees added round each cone.
    float marginDistance = 1.6f;
    float marginDegrees = 18;
    /// World units ahead of the player that must stay clear.
    float stepAhead = 1.8f;

protected:
    void Play() override;

private:
    struct Guard {
        Ref<Transform> body;
        Ref<GameObject> cone;
        float radius = 0;
        float angle = 0;
        Vector2 lastPosition{0, 0};
        float lastYaw = 0;
        Vector2 velocity{0, 0};
        float yawRate = 0;
        bool seen = false;
    };
    struct Strip {
        Ref<GameObject> electric;
        Ref<Transform> button;
    };
    bool SeeCompound();
    void WatchGuards();
    bool Danger(Vector2 p) const;
    Vector2 Good(Vector2 me);
    Vector2 Bad(Vector2 me) const;

    Ref<Transform> _player;
    Ref<Transform> _door;
    std::vector<Guard> _guards;
    std::vector<Strip> _strips;
};

}  // namespace Game12
