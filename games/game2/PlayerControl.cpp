// The player's jumps: a tap's ray finds a pane of the lit row; the landing holds, breaks, or is saved.
#include "games/game2/PlayerControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tw.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/effects/RagdollBuilder.h"
#include "gameplay/effects/RagdollControl.h"
#include "games/common/Feedback.h"
#include "games/common/MiniGameControl.h"
#include "games/game2/AIPlayerController.h"
#include "games/game2/Bridge.h"
#include "games/game2/Game2Control.h"

namespace Game2 {

namespace {

/// Longest tap ray, world units.
constexpr float kRayLength = 100;

}  // namespace

// The spot where the figure stands now is where OnRevive puts it back, so it must be placed before
// this runs.
void PlayerControl::Awake() {
    SceneSingleton::Awake();
    _animator = GetComponentInChildren<Animator>();
    if (!_ragdollControl) _ragdollControl = GetComponent<RagdollControl>();
    _beginPosition = transform()->position();
}

void PlayerControl::Start() {
    _revive = Flow::OnReviveGranted([this] { OnRevive(); });
}

void PlayerControl::OnDestroy() {
    // The handler registered in Start captures this object, so it must not outlive it.
    _revive.Disconnect();
    SceneSingleton::OnDestroy();
}

Camera* PlayerControl::MainCam() {
    if (!_mainCam) _mainCam = Camera::main();
    return _mainCam.get();
}

void PlayerControl::Active() {
    _isCanJump = true;
    _isActive = true;
    if (_ragdollControl) _ragdollControl->ActiveRagdoll(false);
}

// Taps count only while the player is active, not in a jump, and the level is in play. Each new
// touch is tried in turn, and one that hits nothing useful does not block the next.
void PlayerControl::Update() {
    if (!_isActive || !_isCanJump) return;
    if (!Flow::Playing()) return;
    const int touches = Input::touchCount();
    for (int i = 0; i < touches; ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.phase != TouchPhase::Began) continue;
        // A tap on a button (the booster) is not a tap on the bridge behind it.
        if (EventSystem* ui = EventSystem::current(); ui && ui->IsPointerOverUI(touch.fingerId)) continue;
        Camera* cam = MainCam();
        if (!cam) return;
        Vector3 origin, direction;
        cam->ScreenPointToRay(touch.position, origin, direction);
        RaycastHit hit;
        if (!Physics::Raycast(origin, direction, hit, kRayLength, _jumpLayer) || !hit.collider) continue;
        StepObject* pane = hit.collider->gameObject()->GetComponent<StepObject>();
        Transform* parent = hit.collider->transform()->parent();
        Step* row = parent ? parent->gameObject()->GetComponent<Step>() : nullptr;
        // Panes of rows that are not open for a jump are ignored, so the player cannot skip ahead
        // or go back.
        if (!pane || !row || !row->IsCanJump()) continue;
        const Vector3 p = pane->transform()->position();
        // The pane's centre is one thickness below 0, so half of it is the top: -0.1 becomes
        // -0.05.
        JumpTo({p.x, 0.5f * p.y, p.z}, pane->IsTrueMove(), pane);
        // One jump per frame at most, even if two fingers touch two panes together.
        return;
    }
}

// Locks input, then flies after the delay, landing about 0.2 + 0.5 = 0.7 seconds later with the
// defaults. The pane and its kind are kept in members until the landing reads them.
void PlayerControl::JumpTo(const Vector3& pos, bool isTrueMove, StepObject* stepObject) {
    ++_jumpStepCount;
    Feedback::Sfx(CategorySound::Fx_Jump);
    if (_animator) _animator->SetTrigger("Jump");
    _isCanJump = false;
    _jumpPane = stepObject;
    _jumpIsTrue = isTrueMove;
    _jump = Tw::Jump(transform(), pos, _jumpPower, 1, _timeJump)
                .SetDelay(_timeDelayJump)
                .SetEase(Ease::Linear)
                .OnComplete([this] { Landed(_jumpPane.get(), _jumpIsTrue); });
}

// A right pane is reported to the contestants and opens the next row. A wrong one always breaks,
// and then either a magic step saves the player or the player falls.
void PlayerControl::Landed(StepObject* pane, bool isTrueMove) {
    Feedback::Haptic(HapticTypes::LightImpact);
    if (_animator) _animator->SetTrigger("Idle");
    if (isTrueMove) {
        if (AIPlayerController* contestants = AIPlayerController::I()) contestants->AddTrueStep(pane);
        ContinueNextStep();
        return;
    }
    Game2Control* control = Game2Control::I();
    if (pane) {
        pane->Break(true, false);
        if (control) control->ShowEffectBreak(pane->transform()->position(), control->ChooseMat());
    }
    // Tests the count before the decrease: 1 saves the player and leaves 0, while 0 means a fall
    // and leaves -1.
    const int before = amountMagicStep--;
    if (before <= 0) {
        FallDown();
        return;
    }
    // The row is closed before the pane is restored, so the magic look is applied last.
    ContinueNextStep();
    if (pane) pane->ToMagicBlock();
}

void PlayerControl::ContinueNextStep() {
    // Set before the controller is called, because JumpToWin clears it again if that call leads to
    // the final jump.
    _isCanJump = true;
    if (Game2Control* control = Game2Control::I()) {
        control->DeActiveStep();
        control->ActiveStep(true);
    }
}

void PlayerControl::JumpToWin(const Vector3& pos, std::function<void()> callBack) {
    Feedback::Sfx(CategorySound::Fx_Jump);
    // Waits about a frame, so that Jump is not set in the same frame as the Idle trigger when the
    // win jump follows directly from Landed.
    _jumpTrigger = Tw::DelayedCall(Time::deltaTime, [this] {
                       if (_animator) _animator->SetTrigger("Jump");
                   }).SetTarget(this);
    _isCanJump = false;
    _jump = Tw::Jump(transform(), pos, _jumpPower, 1, _timeJump)
                .SetDelay(_timeDelayJump)
                .SetEase(Ease::Linear)
                .OnComplete([this, callBack = std::move(callBack)] {
                    Feedback::Haptic(HapticTypes::LightImpact);
                    Feedback::Named("win");
                    if (_animator) _animator->SetTrigger("Victory");
                    if (callBack) callBack();
                });
}

// The animation trigger is a separate tween and must be stopped too, or it could still fire after
// the jump is gone.
void PlayerControl::CancelJump() {
    _jump.Kill();
    _jumpTrigger.Kill();
}

void PlayerControl::FallDown() {
    // A player who has not jumped yet stands on the platform and does not fall. The second test
    // keeps the loss from being reported twice.
    if (_jumpStepCount <= 0 || _isFallen) return;
    _isFallen = true;
    // A jump still in the air would land (or win) after the loss.
    CancelJump();
    _isActive = false;
    _isCanJump = false;
    Feedback::Sfx(CategorySound::Fx_Scream);
    // The animator goes off before the ragdoll comes on, so the two do not both drive the bones.
    if (_animator) _animator->SetEnabled(false);
    if (!_ragdollControl) _ragdollControl = RagdollBuilder::Build(gameObject());
    if (_ragdollControl) {
        _ragdollControl->ActiveRagdoll(true);
        _ragdollControl->AddForce(-_fallPush * transform()->up());
    }
    MiniGameControl::ReportSceneLoss();
    if (Game2Control* control = Game2Control::I()) control->StopCountDown();
}

// Stops taps but not a jump in flight. Its landing may set _isCanJump again, yet _isActive stays
// false and Update ignores input.
void PlayerControl::Freeze() {
    _isActive = false;
    _isCanJump = false;
}

void PlayerControl::ShowWin() {
    if (_animator) _animator->SetTrigger("Victory");
}

// Undoes FallDown and returns to the start platform. With the jump count at 0, FallDown has no
// effect until the next jump. The magic count is not reset here.
void PlayerControl::OnRevive() {
    CancelJump();
    _isFallen = false;
    if (_animator) {
        _animator->SetEnabled(true);
        _animator->SetTrigger("Idle");
    }
    transform()->SetPosition(_beginPosition);
    _jumpStepCount = 0;
    Active();
}

}  // namespace Game2
