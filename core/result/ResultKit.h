// Builds the result scene (build index 1): the win, lose and final reward screens over one canvas.
#pragma once

class Scene;
class ResultScreenControl;
class Transform;
struct ResultLayoutDef;

namespace ResultKit {

/// The result scene as the app registers it: its GameMaster (not a game scene) and the screens of
/// `BuildResultScreens`. The run-long managers come from the loading scene, as for the game scenes.
void BuildResultScene(Scene& scene);

/// The three screens under `canvas`, all hidden, wired to a new `ResultScreenControl` that picks one when
/// it first runs. Buttons are named after their placements ("PanelWin_ClaimMore", "PanelLose_Retry", ...).
ResultScreenControl* BuildResultScreens(Transform* canvas, const ResultLayoutDef& layout);

}  // namespace ResultKit
