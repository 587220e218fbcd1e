// Layer names and collision pairs of the doll game.
#include "games/game1/Layers.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace Game1 {

namespace Layers {
void Setup() {
    LayerMask::SetLayerName(kPlayer, "Player");
    LayerMask::SetLayerName(kBot, "Bot");
    LayerMask::SetLayerName(kObstacle, "Obstacle");
    LayerMask::SetLayerName(kRagdoll, "Ragdoll");
    // Runners pass through the player and each other: the race is against the doll, not a shoving match.
    Physics::IgnoreLayerCollision(kPlayer, kBot);
    Physics::IgnoreLayerCollision(kBot, kBot);
    Physics::IgnoreLayerCollision(kRagdoll, kPlayer);
    Physics::IgnoreLayerCollision(kRagdoll, kBot);
}

void Restore() {
    Physics::IgnoreLayerCollision(kPlayer, kBot, false);
    Physics::IgnoreLayerCollision(kBot, kBot, false);
    Physics::IgnoreLayerCollision(kRagdoll, kPlayer, false);
    Physics::IgnoreLayerCollision(kRagdoll, kBot, false);
    for (int layer : {kPlayer, kBot, kObstacle, kRagdoll})
        LayerMask::SetLayerName(layer, "");
}
}  // namespace Layers

}  // namespace Game1
