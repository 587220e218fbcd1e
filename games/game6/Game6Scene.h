// Builds the run-and-slap game's scene and registers it and its autopilot.
#pragma once

class Engine;
class Scene;

namespace Game6 {

/// Build index of the run-and-slap game in the level list.
inline constexpr int kBuildIndex = 7;
inline constexpr const char* kSceneName = "Game6_RunAndSlap";

void Register(Engine& engine);

/// The whole level: game flow, the track with its items and checkpoint, the runner, the opponent at the
/// duel spot, the camera and the screens.
void BuildScene(Scene& scene);

}  // namespace Game6
