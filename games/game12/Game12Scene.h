// Builds the escape scene and registers it with its autopilot.
#pragma once

class Engine;
class Scene;

namespace Game12 {

/// Build index of the escape in the level list.
inline constexpr int kBuildIndex = 13;
inline constexpr const char* kSceneName = "Game12_Escape";
/// Physics layer of the walls, which stop the guards' drawn cones.
inline constexpr int kWallLayer = 10;

/// The scene under kBuildIndex and its autopilot for autoplay.
void Register(Engine& engine);

/// The whole level: game flow, the walled compound, the player and its group, the staff, the guards with
/// their cones, the hazards and buttons, the van, the camera and the screens.
void BuildScene(Scene& scene);

}  // namespace Game12
