// Builds the strike game's scene and registers it and its autopilot.
#pragma once

class Engine;
class Scene;

namespace Game9 {

/// Build index of the strike game in the level list.
inline constexpr int kBuildIndex = 10;
inline constexpr const char* kSceneName = "Game9_Counteract";
/// Object name of the pointer arrow's pivot.
inline constexpr const char* kArrowName = "ArrowTarget";

/// The scene under kBuildIndex and its autopilot for autoplay.
void Register(Engine& engine);

/// The whole level: game flow, the walled arena under drifting clouds, the character, the opponents'
/// figures, the camera and the screens with the stick.
void BuildScene(Scene& scene);

}  // namespace Game9
