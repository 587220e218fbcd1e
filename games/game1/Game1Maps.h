// The scenery maps round the doll game's course: each is its own scene, loaded beside the course.
#pragma once

#include <string>
#include <vector>

class Engine;
class Scene;

namespace Game1 {

/// Build indices of the maps: negative, so no level list can name one as a mini-game.
inline constexpr int kFirstMapBuildIndex = -101;

/// Registers every map of assets/games/game1/maps.json under its name.
void RegisterMaps(Engine& engine);
/// The map names in the file's order.
std::vector<std::string> MapNames();
/// Builds the map of that name into `scene`; an unknown name builds only an empty root, with a warning.
void BuildMap(Scene& scene, const std::string& name);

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
}  // namespace Layers

}  // namespace Game1
