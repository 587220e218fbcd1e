// The contestants as a group: they start when the preview ends and share the safe panes anybody found.
#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "games/common/SceneInstance.h"

#include <vector>

namespace Game2 {

class AIPlayer;
class StepObject;

class AIPlayerController : public SceneSingleton<AIPlayerController> {
public:
    std::vector<AIPlayer*> _AIPlayers;

    /// The safe panes found so far, one slot per row (empty while nobody found that row's pane). A pane
    /// found out of order (after a row saved by a magic step) sits in its own row's slot.
    const std::vector<Ref<StepObject>>& TrueSteps() const { return _trueSteps; }
    /// The known safe pane of a row, or null.
    StepObject* KnownTrueStep(int row) const;
    /// Records a safe pane in its row's slot unless that row's pane is already known.
    void AddTrueStep(StepObject* pane);

    /// Every contestant below this object (for the scene builder).
    void GetAllAIPlayers();
    /// A fresh, empty list of known panes (a slot per row) and every contestant starts its jumps.
    void OnlyAIPlayerJumpStep();
    /// Every pane just broke: contestants standing on the bridge fall with it.
    void OnBridgeCollapsed();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Ref<StepObject>> _trueSteps;
    Connection _gameStart;
};

}  // namespace Game2
