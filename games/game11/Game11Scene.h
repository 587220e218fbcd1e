// Builds the climbing game's scene and registers it, its maps and its autopilot.
#pragma once

class Engine;
class Scene;

namespace Game11 {

/// Build index of the climbing game in the level list.
inline constexpr int kBuildIndex = 12;
inline constexpr const char* kSceneName = "Game11_Climb";

/// The scene under kBuildIndex, its maps, and its autopilot for autoplay.
void Register(Engine& engine);

/// The level without its map: game flow, the climber with its marker, the camera rig and the screens.
void BuildScene(Scene& scene);

}  // namespace Game11
