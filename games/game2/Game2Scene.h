// Builds the glass bridge's scene and registers it and its autopilot.
#pragma once

class Engine;
class Scene;

namespace Game2 {

/// Build index of the glass bridge in the level list.
inline constexpr int kBuildIndex = 3;
inline constexpr const char* kSceneName = "Game2_GlassBridge";
/// Tag of every pane object (what a player's eye picks out on screen).
inline constexpr const char* kPaneTag = "GlassPane";

/// The scene under kBuildIndex and its autopilot for autoplay.
void Register(Engine& engine);

/// The whole level: game flow, hall, every layout (one is shown per visit), player, contestants, camera
/// and screens.
void BuildScene(Scene& scene);

}  // namespace Game2
