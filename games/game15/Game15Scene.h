// Builds the rooms game's scene and registers it and its autopilot.
#pragma once

class Engine;
class Scene;

namespace Game15 {

/// Build index of the rooms game in the level list.
inline constexpr int kBuildIndex = 16;
inline constexpr const char* kSceneName = "Game15_Mingle";
/// The layer of the hall's floor, the only thing a destination ray looks for.
inline constexpr int kGroundLayer = 9;

void Register(Engine& engine);

/// The whole level: the hall with its turning platform and ring of rooms, the player and the contestants,
/// the camera and the screens.
void BuildScene(Scene& scene);

}  // namespace Game15
