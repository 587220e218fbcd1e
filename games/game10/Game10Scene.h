// Builds the plank game's scene and registers it and its autopilot.
#pragma once

class Engine;
class Scene;

namespace Game10 {

/// Build index of the plank game in the level list.
inline constexpr int kBuildIndex = 11;
inline constexpr const char* kSceneName = "Game10_Balance";

/// The scene under kBuildIndex and its autopilot for autoplay.
void Register(Engine& engine);

/// The whole level: game flow, the river with its two banks and the plank, the walker, camera and screens.
void BuildScene(Scene& scene);

}  // namespace Game10
