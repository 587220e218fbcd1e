// Builds the platform game's scene and registers it and its autopilot.
#pragma once

class Engine;
class Scene;

namespace Game17 {

/// Build index of the platform game in the level list.
inline constexpr int kBuildIndex = 18;
inline constexpr const char* kSceneName = "Game17_PartyMatch";

void Register(Engine& engine);

/// The whole level: the field of platforms over the pit, the TV, the player and the contestants, the
/// camera and the screens.
void BuildScene(Scene& scene);

}  // namespace Game17
