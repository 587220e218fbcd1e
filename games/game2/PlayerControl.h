// The player's character on the bridge: a tap on a pane of the highlighted row jumps there; a wrong pane
// breaks under it unless a magic step saves it.
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "games/common/SceneInstance.h"

#include <cstdint>
#include <functional>

class Animator;
class Camera;
class RagdollControl;

namespace Game2 {

class StepObject;

class PlayerControl : public SceneSingleton<PlayerControl> {
public:
    /// Wrong panes the player may still survive.
    int amountMagicStep = 0;
    /// Layers a tap's ray looks at (bit per layer).
    uint32_t _jumpLayer = 0;
    RagdollControl* _ragdollControl = nullptr;
    /// Seconds of flight, seconds before take-off, height of the arc (world units).
    float _timeJump = 0.5f;
    float _timeDelayJump = 0.2f;
    float _jumpPower = 1.3f;
    /// Newtons over one physics step pushing the fallen body down.
    float _fallPush = 200;

    /// Ready to jump (and the ragdoll off).
    void Active();
    /// Jumps to `pos`; on landing the pane holds (`isTrueMove`) or breaks.
    void JumpTo(const Vector3& pos, bool isTrueMove, StepObject* stepObject);
    /// The jump from the last row to the goal; `callBack` on landing.
    void JumpToWin(const Vector3& pos, std::function<void()> callBack);
    /// Off the bridge: scream, ragdoll, the loss reported, the clock stopped. Nothing before the first jump
    /// or once fallen; a jump in flight is cancelled, so it never lands.
    void FallDown();
    /// No more taps (the clock ran out while the player still stood on the start).
    void Freeze();
    void ShowWin();
    /// Back at the start on its feet, ready to jump.
    void OnRevive();
    /// Ready for the next row: the highlight moves on (or the goal jump starts after the last row).
    void ContinueNextStep();

    int jumpStepCount() const { return _jumpStepCount; }
    bool isCanJump() const { return _isCanJump; }
    bool isActive() const { return _isActive; }
    bool isFallen() const { return _isFallen; }
    /// A jump (to a row or to the goal) is in the air.
    bool isJumping() const { return _jump.IsActive(); }
    Vector3 beginPosition() const { return _beginPosition; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Landed(StepObject* stepObject, bool isTrueMove);
    void CancelJump();
    Camera* MainCam();

    bool _isCanJump = false;
    bool _isActive = false;
    bool _isFallen = false;
    Ref<Camera> _mainCam;
    Animator* _animator = nullptr;
    Vector3 _beginPosition{0, 0, 0};
    int _jumpStepCount = 0;
    Tween _jump;
    Tween _jumpTrigger;
    /// The pane of the jump in the air and whether it holds (kept here so the landing's callback captures
    /// only `this` and needs no heap).
    Ref<StepObject> _jumpPane;
    bool _jumpIsTrue = false;
    Connection _revive;
};

}  // namespace Game2
