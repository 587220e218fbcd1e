// Builds the smash game's scene and registers it and its autopilot.
#pragma once

class Engine;
class Scene;

namespace Game7 {

/// Build index of the smash game in the level list.
inline constexpr int kBuildIndex = 8;
inline constexpr const char* kSceneName = "Game7_Smash";

/// The scene under kBuildIndex and its autopilot for autoplay.
void Register(Engine& engine);

/// The whole level: game flow, the board of holes, the hammer, camera and screens.
void BuildScene(Scene& scene);

}  // namespace Game7
