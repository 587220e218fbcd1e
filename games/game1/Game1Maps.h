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

}  // namespace Game1
