// Builds the crowd runner's scene and registers it with its autopilot.
#pragma once

class Engine;
class Scene;

namespace Game13 {

/// Build index of the crowd runner in the level list.
inline constexpr int kBuildIndex = 14;
inline constexpr const char* kSceneName = "Game13_Runaway";
/// The physics layer of the road, which the members' ground probes look for.
inline constexpr int kGroundLayer = 8;

/// The scene under kBuildIndex and its autopilot for autoplay.
void Register(Engine& engine);

/// The whole level: game flow, the road and what stands on it, the crowd, the castle, camera and screens.
void BuildScene(Scene& scene);

}  // namespace Game13
