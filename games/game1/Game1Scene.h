// Builds the doll game's scene and registers it, its maps and its autopilot.
#pragma once

class Engine;
class Scene;

namespace Game1 {

/// Build index of the doll game in the level list.
inline constexpr int kBuildIndex = 2;
inline constexpr const char* kSceneName = "Game1_RedLightGreenLight";

/// The scene under kBuildIndex, its map scenes, and its autopilot for autoplay.
void Register(Engine& engine);

/// The whole level: game flow, course, doll, guards, player, runners, cameras, screens and map loader.
void BuildScene(Scene& scene);

}  // namespace Game1
