// The physics layers and the hiders' tag of hide and seek.
#pragma once

namespace Game14::Layers {
/// Every hider, player included: what the view cones look for.
inline constexpr int kHider = 8;
/// Seekers once their count starts: no cone looks for them, so seekers never find or cage each other.
inline constexpr int kBot = 9;
/// The blocks and the fence, which stop the cones.
inline constexpr int kObstacle = 10;
}  // namespace Game14::Layers

namespace Game14 {
/// The tag of the computer hiders (the player's figure is tagged "Player"): either frees a cage.
inline constexpr const char* kHiderTag = "Hider";
}  // namespace Game14
