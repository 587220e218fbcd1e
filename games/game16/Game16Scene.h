// Builds the team race's scene and registers it and its autopilot.
#pragma once

class Engine;
class Scene;

namespace Game16 {

/// Build index of the team race in the level list.
inline constexpr int kBuildIndex = 17;
inline constexpr const char* kSceneName = "Game16_SixLegs";

/// Physics layers: the player's group meets only its own checkpoints, the rival only its own.
namespace Layers {
inline constexpr int kGroup = 8;
inline constexpr int kRival = 9;
inline constexpr int kGroupCheck = 10;
inline constexpr int kRivalCheck = 11;
/// The cards on the table, which the pick ray looks for.
inline constexpr int kCards = 12;
/// The stones on the picking table.
inline constexpr int kStones = 13;
}  // namespace Layers

/// Height (fraction of the screen from the bottom) of every challenge's tap button: clear of the banner.
inline constexpr float kButtonY = 0.2f;

void Register(Engine& engine);
void BuildScene(Scene& scene);

}  // namespace Game16
