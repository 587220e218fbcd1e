// Builds the marbles game's scene and registers it and its autopilot.
#pragma once

class Engine;
class Scene;

namespace Game4 {

/// Build index of the marbles game in the level list.
inline constexpr int kBuildIndex = 5;
inline constexpr const char* kSceneName = "Game4_ThrowBall";

void Register(Engine& engine);

/// The whole level: game flow, the walled field with its hole, the player, the opponent, the guard, the
/// camera poses and the screens.
void BuildScene(Scene& scene);

}  // namespace Game4
