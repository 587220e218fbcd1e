// Builds the candy game's scene and registers it and its autopilot.
#pragma once

class Engine;
class Scene;

namespace Game3 {

/// Build index of the candy game in the level list.
inline constexpr int kBuildIndex = 4;
inline constexpr const char* kSceneName = "Game3_Dalgona";

/// The scene under kBuildIndex and its autopilot for autoplay.
void Register(Engine& engine);

/// The whole level: game flow, room, cases, candy shapes, needle, player, guard, cameras and screens.
void BuildScene(Scene& scene);

}  // namespace Game3
