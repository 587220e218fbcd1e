// The bridge of glass: a layout (GameLevel) of rows (Step) of panes (StepObject), exactly one safe per row.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

#include <vector>

class MeshRenderer;
class Transform;

namespace Game2 {

/// Physics layer (0..31) of the panes, the only thing a tap's ray looks for.
inline constexpr int kJumpLayer = 12;

class Step;

/// A pane. A broken pane is an inactive object: a tap's ray cannot hit it and a contestant cannot draw it.
class StepObject : public Component {
public:
    MeshRenderer* _meshRenderer = nullptr;
    /// The row this pane belongs to (its parent's Step).
    Step* step = nullptr;

    /// This is the safe pane of its row.
    bool IsTrueMove() const { return _isTrueMove; }
    /// The pane broke when the clock ran out (and not under a jumper).
    bool brokenByTimeOut() const { return _brokenByTimeOut; }

    /// Sets whether the pane is safe; a safe pane also shows the preview material.
    void Init(bool isTrue);
    /// Plain glass.
    void HideTrueMove();
    /// The material of the row the player may jump to now.
    void EnableJump();
    void DisableJump();
    /// The glass-break sound if asked, plain-glass shards if asked, and the pane is gone.
    void Break(bool isPlaySound, bool isPlayEff);
    /// Shatters the pane, if it still stands, because the clock ran out.
    void BreakByTimeOut();
    /// Back in place in the magic material, under a player saved by a magic step.
    void ToMagicBlock();
    /// A pane the clock broke stands again in plain glass, as safe or not as it was.
    void RestoreAfterTimeOut();

protected:
    void Awake() override;

private:
    void SetLook(int which);
    bool _isTrueMove = false;
    bool _brokenByTimeOut = false;
};

/// A row of panes side by side.
class Step : public Component {
public:
    std::vector<StepObject*> _stepObjects;
    /// Place of the row in crossing order (0 nearest the start), set by its layout.
    int index = 0;

    int NumberLane() const { return static_cast<int>(_stepObjects.size()); }
    /// The player may jump onto this row now.
    bool IsCanJump() const { return _isCanJump; }

    /// Draws the safe pane uniformly and shows it.
    void ShowTrueMove();
    /// Shows the safe pane drawn before; draws nothing.
    void ShowPreSetup();
    void HideTrueMove();
    void EnableJump();
    void DisableJump();
    /// Every pane still standing shatters in plain glass (the clock ran out).
    void BreakAll();
    /// A pane drawn uniformly among those still standing; null when none stands.
    StepObject* RandomStepObject() const;
    /// The safe pane (null before the row is laid out).
    StepObject* TrueStepObject() const;

protected:
    void Awake() override;

private:
    bool _isCanJump = false;
};

/// One bridge layout: its rows in crossing order, its far platform and its clock.
class GameLevel : public Component {
public:
    std::vector<Step*> _allSteps;
    Transform* _posEndArea = nullptr;
    /// Seconds on the countdown.
    int _totalTime = 17;

    /// Panes of row 0.
    int NumberLane() const { return _allSteps.empty() ? 0 : _allSteps.front()->NumberLane(); }
    int rowCount() const { return static_cast<int>(_allSteps.size()); }
    /// The row at that place, or null.
    Step* StepAt(int row) const;
    /// Every pane the clock broke stands again (the safe panes are the same ones).
    void RestoreAfterTimeOut();

protected:
    /// Collects every Step below it in hierarchy order: that is the crossing order.
    void Awake() override;
};

}  // namespace Game2
