// Builds the shape-row game's scene and registers it and its autopilot.
#pragma once

class Engine;
class Scene;

namespace Game8 {

/// Build index of the shape-row game in the level list.
inline constexpr int kBuildIndex = 9;
inline constexpr const char* kSceneName = "Game8_Matrix";

/// The scene under kBuildIndex and its autopilot for autoplay.
void Register(Engine& engine);

/// The whole level: game flow, the board of glass rows between two platforms, the player, camera, screens.
void BuildScene(Scene& scene);

/// Object names of the shape buttons, indexed by shape.
inline constexpr const char* kShapeButtons[] = {"ButtonShape_Triangle", "ButtonShape_Circle",
                                                "ButtonShape_Square"};
/// Object names of the marks on every tile, indexed by shape.
inline constexpr const char* kMarkNames[] = {"Mark_Triangle", "Mark_Circle", "Mark_Square"};

}  // namespace Game8
