// Builders for what every scene needs: the managers that live for the whole run, and the loading scene.
#pragma once

class Scene;
class GameMaster;

namespace SceneKit {

/// Build indices of the fixed scenes.
inline constexpr int kLoadingScene = 0;
inline constexpr int kResultScene = 1;

/// Creates each run-long manager (record, level list, skins, sound, haptics, transitions) that does not
/// exist yet; a scene can then be loaded first, as tests do.
void EnsurePersistentManagers();

/// The scene's GameMaster, first in the scene so that it and the controller run before the widgets.
GameMaster* AddGameMaster(bool isGameScene);

/// The loading scene: run-long managers, the loading sequence, and a title screen.
void BuildLoadingScene(Scene& scene);

}  // namespace SceneKit
