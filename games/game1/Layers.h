// The physics layers of the doll game and the pairs that do not collide while its scene is loaded.
#pragma once

#include "engine/core/Component.h"

namespace Game1 {

/// Physics layers of the game's scenes.
namespace Layers {
inline constexpr int kPlayer = 8;
inline constexpr int kBot = 9;
/// Walls and props the doll's view cone stops at.
inline constexpr int kObstacle = 10;
/// Bodies of shot figures: they fall on the ground and through the living.
inline constexpr int kRagdoll = 11;
/// Names the layers and sets which pairs collide.
void Setup();
/// Every pair collides again and the names are cleared: the next mini-game starts from the defaults.
void Restore();
}  // namespace Layers

/// Holds the layer rules for as long as the doll game's scene is loaded.
class LayerRules : public Component {
protected:
    void Awake() override { Layers::Setup(); }
    void OnDestroy() override { Layers::Restore(); }
};

}  // namespace Game1
