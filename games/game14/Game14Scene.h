// Builds the hide-and-seek scene and registers it with its autopilot.
#pragma once

class Engine;
class Scene;

namespace Game14 {

/// Build index of hide and seek in the level list.
inline constexpr int kBuildIndex = 15;
inline constexpr const char* kSceneName = "Game14_HideAndSeek";

/// The scene under kBuildIndex and its autopilot for autoplay.
void Register(Engine& engine);

/// The whole level: game flow, the yard and its cover, the characters, the camera poses and the screens.
void BuildScene(Scene& scene);

}  // namespace Game14
