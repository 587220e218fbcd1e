// Builds the rope game's scene and registers it and its autopilot.
#pragma once

class Engine;
class Scene;

namespace Game18 {

/// Build index of the rope game in the level list.
inline constexpr int kBuildIndex = 19;
inline constexpr const char* kSceneName = "Game18_RopeJump";
/// Names of the boosters (placements "GetBooster_" + name).
inline constexpr const char* kShieldBooster = "Shield";
inline constexpr const char* kSpeedBooster = "IncreaseSpeed";

void Register(Engine& engine);

/// The whole level: the lane with the turning rope and its two turners, the queue, the camera and screens.
void BuildScene(Scene& scene);

}  // namespace Game18
