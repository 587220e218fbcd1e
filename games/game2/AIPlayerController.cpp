// The contestants' shared knowledge of the bridge and their start.
#include "games/game2/AIPlayerController.h"

#include "engine/core/GameObject.h"
#include "games/game2/AIPlayer.h"
#include "games/game2/Bridge.h"
#include "games/game2/Game2Control.h"

namespace Game2 {

// While enabled, listens for the game's start, then clears the list of known panes to one slot per
// bridge row and sets the contestants jumping. Panes reported through AddTrueStep can then be
// looked up by row. GetAllAIPlayers has to run before the start, as it fills the list of
// contestants.
void AIPlayerController::OnEnable() {
    _gameStart = Game2Control::GameStart.Connect([this] { OnlyAIPlayerJumpStep(); });
}

void AIPlayerController::OnDisable() {
    _gameStart.Disconnect();
}

void AIPlayerController::GetAllAIPlayers() {
    _AIPlayers = gameObject()->GetComponentsInChildren<AIPlayer>(true);
}

StepObject* AIPlayerController::KnownTrueStep(int row) const {
    if (row < 0 || row >= static_cast<int>(_trueSteps.size())) return nullptr;
    return _trueSteps[static_cast<size_t>(row)].get();
}

void AIPlayerController::AddTrueStep(StepObject* pane) {
    if (!pane || !pane->step) return;
    const int row = pane->step->index;
    if (row < 0) return;
    // A row beyond the list makes it grow, leaving the rows between empty.
    if (row >= static_cast<int>(_trueSteps.size())) _trueSteps.resize(static_cast<size_t>(row) + 1);
    Ref<StepObject>& slot = _trueSteps[static_cast<size_t>(row)];
    // The first pane reported for a row keeps its slot.
    if (!slot) slot = pane;
}

void AIPlayerController::OnlyAIPlayerJumpStep() {
    Game2Control* control = Game2Control::I();
    const int rows = control && control->gameLevel() ? control->gameLevel()->rowCount() : 0;
    // Emptied before anyone jumps, so no pane carries over from an earlier start.
    _trueSteps.assign(static_cast<size_t>(rows), Ref<StepObject>());
    for (AIPlayer* contestant : _AIPlayers)
        if (contestant) contestant->AIPlayerJump();
}

void AIPlayerController::OnBridgeCollapsed() {
    // Contestants in the air are passed over because their landing deals with a missing pane.
    for (AIPlayer* contestant : _AIPlayers)
        if (contestant && contestant->gameObject()->activeInHierarchy() && !contestant->isFinished() &&
            !contestant->isJumping())
            contestant->FallDown();
}

}  // namespace Game2
