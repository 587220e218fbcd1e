// A contestant crossing beside the player: it waits, picks a pane (one somebody found safe when it can),
// jumps, and falls when the pane breaks.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

class Animator;
class CharacterSkin;
class RagdollControl;

namespace Game2 {

class Step;
class StepObject;

class AIPlayer : public Component {
public:
    /// Seconds of flight, seconds before take-off, height of the arc (world units).
    float _timeJump = 0.55f;
    float _timeDelayJump = 0.2f;
    float _jumpPower = 1.4f;
    CharacterSkin* _skin = nullptr;
    RagdollControl* _ragdollControl = nullptr;
    /// Seconds before picking a pane, and then before jumping (each drawn uniformly in the range).
    Vector2 _thinkSeconds{1, 3};
    Vector2 _aimSeconds{0, 2};
    /// Largest offsets (x, z) of a landing from the pane's centre and of the goal spot from the goal.
    Vector2 _landingSpread{1, 1};
    Vector2 _goalSpread{3, 1.5f};
    /// Real seconds a fallen contestant stays in the scene.
    float _vanishSeconds = 2;
    float _fallPush = 200;

    /// Jumps made, which is also the row it jumps to next.
    int JumpStepCount() const { return _jumpStepCount; }
    /// The pane it jumped to last.
    StepObject* currentStep() const { return _currentStep.get(); }
    bool isFallen() const { return _isFallen; }
    /// It reached the far platform.
    bool isFinished() const { return _isFinished; }
    /// In the air (it lands, and falls if its pane is gone).
    bool isJumping() const { return _jump.IsActive(); }

    /// The row it jumps to next, or null past the last row.
    Step* GetCurrentStep() const;
    /// Starts its jump routine.
    void AIPlayerJump();
    /// Jumps to a spot on the pane while it may jump.
    void AutoJump(StepObject* currentStep);
    void JumpTo(const Vector3& pos, bool isTrueMove, StepObject* stepObject);
    void JumpToWin(const Vector3& pos);
    /// Ragdoll and push, gone a moment later; nothing before its first jump or once fallen.
    void FallDown();

protected:
    void Start() override;

private:
    Routine IE_AIPlayerJump();
    void Landed(bool isTrueMove);

    Animator* _animator = nullptr;
    Vector3 _beginPosition{0, 0, 0};
    Ref<StepObject> _currentStep;
    bool _isCanJump = false;
    bool _isFallen = false;
    bool _isFinished = false;
    int _jumpStepCount = 0;
    Tween _jump;
};

}  // namespace Game2
