// Builds the key-and-knife scene and registers it with its autopilot.
#pragma once

class Engine;
class Scene;

namespace Game19 {

/// Build index of key and knife in the level list.
inline constexpr int kBuildIndex = 20;
inline constexpr const char* kSceneName = "Game19_KeyAndKnife";

void Register(Engine& engine);

/// The whole level: game flow, the spin room with the machine, the maze, both teams, keys and screens.
void BuildScene(Scene& scene);

}  // namespace Game19
