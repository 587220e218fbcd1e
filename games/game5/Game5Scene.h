// Builds the rope game's scene and registers it and its autopilot.
#pragma once

class Engine;
class Scene;

namespace Game5 {

/// Build index of the rope game in the level list.
inline constexpr int kBuildIndex = 6;
inline constexpr const char* kSceneName = "Game5_TugOfWar";

/// The scene under kBuildIndex and its autopilot for autoplay.
void Register(Engine& engine);

/// The whole level: game flow, platforms over the pit, the rope with both teams, camera and screens.
void BuildScene(Scene& scene);

}  // namespace Game5
