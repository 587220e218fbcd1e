// The paper tile challenge.
#include "games/game16/Ddakji.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Image.h"
#include "games/common/Feedback.h"
#include "games/game16/SpinningTop.h"

namespace Game16 {

namespace {
// Runs a two-tap paper tile throw, from the sliders through the physics to the win.
// InputThrowPaper turns the taps into an aim value and a success flag and passes them through
// onThrowEvent to DdakjiChallenge::ThrowPaper, which launches the blue tile. The flag only picks
// the push and whether the DdakjiCheckWin trigger is on; the win itself comes when the blue tile
// enters that trigger. A failed throw leads to Replay after a delay, which starts again from the
// aim slider. DdakjiChallenge::Init has to run first, since it connects both callbacks. The
// isFinish, _frozen and inChallenge flags stop late callbacks from acting on a challenge that is
// over.
constexpr const char* kTileTag = "Ddakji";
/// Seconds the input stays off between the two taps; from a failed throw to the replay; from the flip to
/// the close.
constexpr float kBetweenTaps = 0.5f;
constexpr float kReplayDelay = 2;
constexpr float kCloseDelay = 2;
}  // namespace

// Kinematic holds the tile still until one of the two force methods releases it.
void Ddakji::Init() {
    if (rb) rb->SetKinematic(true);
}

void Ddakji::AddForce(const Vector3& force) {
    if (!rb) return;
    // Released before the push, because a kinematic body does not respond to an impulse.
    rb->SetKinematic(false);
    rb->AddForce(force, ForceMode::Impulse);
    Feedback::Sfx(CategorySound::Fx_Throw);
}

void Ddakji::AddForceAtPosition(const Vector3& force, const Vector3& position) {
    if (!rb) return;
    rb->SetKinematic(false);
    rb->AddForceAtPosition(force, position, ForceMode::Impulse);
}

void Ddakji::Hide() {
    if (rb) rb->SetKinematic(true);
    gameObject()->SetActive(false);
}

void Ddakji::Show() {
    gameObject()->SetActive(true);
}

// Besides moving the tile, this clears both velocities, so the spin and speed of the last throw do
// not carry into the next one. The tile stays kinematic until it is pushed again.
void Ddakji::Place(const Vector3& position, const Vector3& rotation) {
    if (rb) {
        rb->SetKinematic(true);
        rb->SetVelocity({0, 0, 0});
        rb->SetAngularVelocity({0, 0, 0});
    }
    transform()->SetPosition(position);
    transform()->SetEulerAngles(rotation);
}

void Ddakji::OnCollisionEnter(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag(kTileTag)) Feedback::Sfx(CategorySound::Fx_SlapPaper);
}

void DdakjiCheckWin::Show() {
    gameObject()->SetActive(true);
}

void DdakjiCheckWin::Hide() {
    gameObject()->SetActive(false);
}

void DdakjiCheckWin::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag(kTileTag) || !ddakjiTarget) return;
    // The target has the tile tag too and lies within the trigger's reach, so without this test it
    // could set off its own flip.
    if (other->gameObject() == ddakjiTarget->gameObject()) return;
    // With the default flipForce of 200 the impulse is 200 * 0.02 = 4 along the tile's own up,
    // applied 0.2 to its right.
    Transform* t = ddakjiTarget->transform();
    // Scaled to one physics step of that force: the push of a slap, off centre so the tile turns over.
    ddakjiTarget->AddForceAtPosition(t->up() * (flipForce * 0.02f), t->position() + t->right() * 0.2f);
    // May be raised again if the tile re-enters; DdakjiChallenge::Win ignores repeats through
    // isFinish.
    if (onWinEvent) onWinEvent();
}

// Makes the next tap count as the first one again. It leaves the input and the aim slider alone,
// so a caller that wants play to go on follows it with SetPointSlider and SetInput(true).
void InputThrowPaper::Init() {
    process = 0;
    _reenable.Kill();
    if (forceValueSlider) forceValueSlider->StopMove();
    if (forceTargetSlider) forceTargetSlider->StopMove();
}

void InputThrowPaper::SetInput(bool on) {
    if (input) input->SetActive(on);
}

void InputThrowPaper::SetPointSlider() {
    if (pointSlider) {
        pointSlider->gameObject()->SetActive(true);
        pointSlider->AutoMovePoint();
    }
    if (forceValueSlider) forceValueSlider->gameObject()->SetActive(false);
    if (forceTargetSlider) forceTargetSlider->gameObject()->SetActive(false);
}

void InputThrowPaper::SetForceSlider() {
    if (pointSlider) pointSlider->gameObject()->SetActive(false);
    for (InputSlider* s : {forceValueSlider, forceTargetSlider})
        if (s) {
            s->gameObject()->SetActive(true);
            s->AutoMovePoint();
        }
}

// Uses the same inclusive range as the check in Select, so the colour shown agrees with how the
// aim will be judged.
void InputThrowPaper::OnSliderChanged(float value) {
    if (point) point->color = value >= greenRange.x && value <= greenRange.y ? greenColor : redColor;
}

void InputThrowPaper::Freeze() {
    // The second tap's input would come back half a second after the first, under the revive offer.
    _reenable.Kill();
    SetInput(false);
}

void InputThrowPaper::Select() {
    // Testing the whole hierarchy also drops taps while a parent of the input is hidden.
    if (!input || !input->activeInHierarchy()) return;
    ++process;
    // Off at once, so a quick double tap cannot count as both taps. After the second tap it stays
    // off until Replay turns it on again.
    SetInput(false);
    if (process == 1) {
        if (pointSlider) pointSlider->StopMove();
        SetForceSlider();
        _reenable.Kill();
        _reenable = Tw::DelayedCall(kBetweenTaps, [this] { SetInput(true); }).SetTarget(this);
        return;
    }
    for (InputSlider* s : {forceValueSlider, forceTargetSlider})
        if (s) {
            s->StopMove();
            s->gameObject()->SetActive(false);
        }
    // The aim slider was stopped by the first tap and is only hidden since, so its value is still
    // the one the player chose. A missing slider reads as 0.
    const float aim = pointSlider ? pointSlider->Value() : 0;
    const float force = forceValueSlider ? forceValueSlider->Value() : 0;
    const float target = forceTargetSlider ? forceTargetSlider->Value() : 0;
    // Both parts must hold. With the defaults, aim 0.5, force 0.62 and target 0.55 succeed, as
    // 0.07 is within 0.087; a force of 0.75 is 0.20 off and fails.
    const bool success = aim >= greenRange.x && aim <= greenRange.y && std::abs(force - target) <= rangeCorrectForce;
    if (onThrowEvent) onThrowEvent(aim, success);
}

// Shows the red tile because Close hides it, but leaves the blue one's visibility to the caller.
// Both take the challenge's own rotation.
void DdakjiChallenge::PutTilesBack() {
    const Vector3 rotation = transform()->eulerAngles();
    if (redPaper) {
        redPaper->Show();
        redPaper->Place(redPaperPos, rotation);
    }
    if (bluePaper) bluePaper->Place(bluePaperPos, rotation);
}

void DdakjiChallenge::Init(std::function<void()> onComplete) {
    ChallengeBase::Init(std::move(onComplete));
    isFinish = false;
    ShowCamera(CamType::DdakjiChallenge);
    _replay.Kill();
    PutTilesBack();
    if (bluePaper) bluePaper->Hide();
    if (inputThrowPaper) {
        inputThrowPaper->Init();
        inputThrowPaper->onThrowEvent = [this](float point, bool success) { ThrowPaper(point, success); };
    }
    if (ddakjiCheckWin) ddakjiCheckWin->onWinEvent = [this] { Win(); };
    // Drops the wait of an earlier opening, so the input is not brought up by a stale call before
    // this opening's camera blend has ended.
    _showInput.Kill();
    _showInput = Tw::DelayedCall(BlendTime(), [this] {
                     if (_frozen) return;
                     if (canvas) canvas->SetActive(true);
                     if (inputThrowPaper) {
                         inputThrowPaper->SetPointSlider();
                         inputThrowPaper->SetInput(true);
                     }
                 }).SetTarget(this);
}

void DdakjiChallenge::ThrowPaper(float point, bool success) {
    if (_frozen || !inChallenge || !bluePaper) return;
    bluePaper->Show();
    bluePaper->Place(bluePaperPos, transform()->eulerAngles());
    const Vector3 up = transform()->up(), forward = transform()->forward();
    if (success) {
        // The trigger has to be on before the tile is launched, or the tile's entry would go
        // unnoticed.
        if (ddakjiCheckWin) ddakjiCheckWin->Show();
        // With the default scale of 0.12 this is an impulse of 0.12 up and 0.6 forward.
        bluePaper->AddForce((up + forward * 5.0f) * goodThrowScale);
        return;
    }
    if (ddakjiCheckWin) ddakjiCheckWin->Hide();
    // With the default ratios, an aim of 0.3 pushes 0.5 down and 0.5 * 0.3 = 0.15 backward.
    bluePaper->AddForce(up * -forceRatio.y - forward * (forceRatio.z * point));
    _replay.Kill();
    _replay = Tw::DelayedCall(kReplayDelay, [this] { Replay(); }).SetTarget(this);
}

// Starts the next try without touching the countdown, so failed throws use up the allowed time.
void DdakjiChallenge::Replay() {
    if (_frozen || !inChallenge) return;
    if (bluePaper) bluePaper->Hide();
    if (ddakjiCheckWin) ddakjiCheckWin->Hide();
    PutTilesBack();
    if (bluePaper) bluePaper->Hide();
    if (inputThrowPaper) {
        inputThrowPaper->Init();
        inputThrowPaper->SetPointSlider();
        inputThrowPaper->SetInput(true);
    }
}

void DdakjiChallenge::Win() {
    if (isFinish || _frozen || !inChallenge) return;
    // Set before Succeed, whose delay leaves the challenge open for a while in which the trigger
    // could fire again.
    isFinish = true;
    if (ddakjiCheckWin) ddakjiCheckWin->Hide();
    Succeed(kCloseDelay);
}

// Leaves the red tile lying ready and the blue one hidden, whereas Close hides both. The callbacks
// stay connected until the next Init replaces them.
void DdakjiChallenge::Setup() {
    Tw::Kill(this);
    _showInput.Kill();
    _replay.Kill();
    if (ddakjiCheckWin) ddakjiCheckWin->Hide();
    if (canvas) canvas->SetActive(false);
    PutTilesBack();
    if (bluePaper) bluePaper->Hide();
    if (inputThrowPaper) inputThrowPaper->Init();
    if (cameraController) cameraController->SetCameraType(CamType::Play);
}

void DdakjiChallenge::Close() {
    ChallengeBase::Close();
    _showInput.Kill();
    _replay.Kill();
    if (ddakjiCheckWin) ddakjiCheckWin->Hide();
    if (canvas) canvas->SetActive(false);
    if (redPaper) redPaper->Hide();
    if (bluePaper) bluePaper->Hide();
    if (inputThrowPaper) inputThrowPaper->Init();
    if (cameraController) cameraController->SetCameraType(CamType::Play);
}

// Stops what would bring the input back, but leaves the tiles and the canvas as they are.
void DdakjiChallenge::Freeze() {
    ChallengeBase::Freeze();
    _showInput.Kill();
    _replay.Kill();
    if (inputThrowPaper) inputThrowPaper->Freeze();
}

}  // namespace Game16
