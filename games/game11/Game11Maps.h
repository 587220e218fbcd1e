// The climbing maps: each a wall of bands that take the blade ("Wall") or not ("Stone"), the ledge on
// top, the checkpoint above it and the map's Level object, loaded beside the game's scene.
#pragma once

#include <string>

class Engine;
class Scene;

namespace Game11 {

struct Game11Def;
struct MapDef;

/// Build index of the first map scene; the others follow downward (map scenes have negative indices).
inline constexpr int kFirstMapBuildIndex = -121;
/// The physics layer of the wall's bands: the only thing the marker looks at.
inline constexpr int kWallLayer = 12;

/// Every map of the tuning file under its name.
void RegisterMaps(Engine& engine);
/// The world height of the map's top: the start height plus its metres in steps.
float TopHeight(const Game11Def& d, const MapDef& map);
/// Builds the map of that name (a warning and an empty map when the file has none).
void BuildMap(Scene& scene, const std::string& name);

}  // namespace Game11
