// Key and knife in the game flow.
#include "games/game19/Game19Control.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "games/common/Feedback.h"
#include "games/common/PlayerMarker.h"
#include "games/common/UiKit.h"
#include "games/game19/Characters.h"
#include "ui/PanelBase.h"

#include <algorithm>
#include <cstdio>

namespace Game19 {

namespace {
/// Seconds of the machine's turn before the ball drops, of the ball's roll out, and from the result to
/// the claim button.
constexpr float kSpinSeconds = 1;
constexpr float kRollSeconds = 1;
constexpr float kResultSeconds = 1.65f;
constexpr Color kBlueBall{0.15f, 0.35f, 1, 1};
constexpr Color kRedBall{0.95f, 0.15f, 0.15f, 1};
}  // namespace

// ---- camera -------------------------------------------------------------------------------------------

void CameraController::Pose(Vector3& position, Vector3& look) const {
    // Without a target the play and fall views are posed around the world origin.
    const Vector3 at = target ? target->position() : Vector3{0, 0, 0};
    switch (type) {
        case CameraType::Start:
            position = def.startPosition;
            look = def.startLookAt;
            break;
        case CameraType::Spin:
            position = def.spinPosition;
            look = def.spinLookAt;
            break;
        case CameraType::Play:
            position = at + def.playOffset;
            look = at;
            break;
        case CameraType::Fall:
            position = at + def.fallOffset;
            look = at;
            break;
    }
}

// Puts the camera straight at the pose of the current type, with no easing; the type has to be set
// before this is called.
void CameraController::Snap() {
    Vector3 position, look;
    Pose(position, look);
    transform()->SetPosition(position);
    transform()->LookAt(look);
}

void CameraController::LateUpdate() {
    Vector3 position, look;
    Pose(position, look);
    Transform* t = transform();
    // From the spin room to the maze the camera jumps: the two lie far apart.
    if (glm::length(position - t->position()) > 25) {
        Snap();
        return;
    }
    // Moves a share of the remaining gap each frame: with follow at 5 and a 0.02 s frame, a tenth
    // of it. The cap at 1 keeps a long frame from overshooting.
    const float s = std::min(1.0f, def.follow * Time::deltaTime);
    t->SetPosition(t->position() + (position - t->position()) * s);
    // Only the position is eased; the view turns to its look point at once.
    t->LookAt(look);
}

// ---- play timer ---------------------------------------------------------------------------------------

void CountdownView::Prepare() {
    if (timeText) timeText->text = prepareText;
}

void CountdownView::Show() {
    // At least two digits, so 7 shows as "07"; a count already below zero shows as "00".
    std::snprintf(_digits.data(), _digits.size(), "%02d", std::max(seconds, 0));
    if (timeText) timeText->text = _digits.data();
}

// Starts or resumes from the current seconds; the first step falls due at once, so the number
// shows without a second's wait.
void CountdownView::Play() {
    running = true;
    _nextStep = Time::time;
}

void CountdownView::Update() {
    if (!running || Time::time < _nextStep) return;
    // Zero gets its full second on screen before the timeout: from 30, "30" shows at the start,
    // "00" after 30 s, and the callback comes after 31 s.
    if (seconds < 0) {
        // Cleared before the callback, so one run of the timer reports a single timeout.
        running = false;
        if (Game19Control* c = Game19Control::I()) c->TimeoutCallback();
        return;
    }
    Show();
    Feedback::Sfx(CategorySound::Fx_ClockTick);
    // Counted from the due time rather than from now, so late frames don't add up to a slow clock.
    _nextStep += 1;
    seconds -= 1;
}

// ---- controller ---------------------------------------------------------------------------------------

void Game19Control::OnInit() {
    Feedback::Music(CategorySound::Mx_KeyKnife);
    IsStartWithBooster = false;
    if (survivorManager) survivorManager->Init();
    if (hunterManager) hunterManager->Init();
    if (countdownView) countdownView->ResetTime();
    if (PanelInGame) {
        // Every text of the play screen, both roles' titles and the timer's digits are laid out while the
        // level loads, so neither the start of play nor a second of it packs a glyph.
        UiKit::WarmPanelGlyphs(PanelInGame->transform());
        if (startTitle) UiKit::WarmGlyphs(startTitle, texts.survivorTitle + texts.hunterTitle);
        if (countdownView) UiKit::WarmGlyphs(countdownView->timeText, "0123456789");
    }
    if (cameraController) {
        cameraController->SetCameraType(CameraType::Start);
        // Snapped after the type is set, so the level opens on the start view instead of gliding
        // to it.
        cameraController->Snap();
    }
}

void Game19Control::OnActive() {
    // The start panel's buttons still take taps while it fades out: one start only.
    if (_activated) return;
    _activated = true;
    if (PanelStart) PanelStart->DeActiveMe();
    if (PanelInGame) PanelInGame->ActiveMe();
    isDone = false;
    PlaceAtStart();
    SetCamera(CameraType::Spin);
    if (spinPanel) spinPanel->SetActive(true);
    if (spinButton) spinButton->SetActive(true);
    // The result and the claim button stay hidden until IE_Spin has drawn a role.
    if (result) result->SetActive(false);
    if (claimButton) claimButton->SetActive(false);
}

void Game19Control::OnReloadGame() {
    Debug::Log("Reload Game");
}

void Game19Control::Spin() {
    // One draw per level: a second tap would run another coroutine and could change the role.
    if (_spun) return;
    _spun = true;
    if (spinButton) spinButton->SetActive(false);
    Feedback::Haptic(HapticTypes::SoftImpact);
    StartCoroutine(IE_Spin());
}

Routine Game19Control::IE_Spin() {
    co_await Wait(kSpinSeconds);
    // Blue (the key) or red (the knife), even odds.
    const bool blue = Random::Range(0, 2) == 0;
    // Coloured before it is shown, so the ball never appears in the wrong colour.
    if (ball) ball->material()->color = blue ? kBlueBall : kRedBall;
    if (ball) ball->gameObject()->SetActive(true);
    // The roll is waited twice, so the role is given 3 s after the tap and the claim button
    // appears at 4.65 s.
    co_await Wait(kRollSeconds);
    co_await Wait(kRollSeconds);
    Feedback::Haptic(HapticTypes::MediumImpact);
    TakeBall(blue);
    co_await Wait(kResultSeconds);
    if (claimButton) claimButton->SetActive(true);
}

// Hands the drawn role to the player and both managers. It must run before IE_Play, which uses the
// role for the title and the managers' setup for the bots.
void Game19Control::TakeBall(bool blue) {
    findKey = blue;
    // Opens SpinComplete, which ignores claims until a role exists.
    drawn = true;
    if (result) result->SetActive(true);
    if (resultText) resultText->text = blue ? "You got a key" : "You got a knife";
    if (playerController) playerController->SetHunting(!blue);
    if (survivorManager) survivorManager->Setup(blue);
    if (hunterManager) hunterManager->Setup(blue);
}

void Game19Control::SpinComplete() {
    // Needs a drawn role and accepts one claim, since a second would start another countdown over
    // the first.
    if (!drawn || _claimed) return;
    _claimed = true;
    StartCoroutine(IE_Play());
}

void Game19Control::PlaceAtStart() {
    if (!playerController) return;
    // The start is given in cells, not world units: x is the column and z the row, both cut to
    // whole numbers before CellCentre turns them into a position.
    const Vector3 c = teams.playerStart;
    playerController->transform()->SetPosition(
        Game19Def::Current().CellCentre(static_cast<int>(c.x), static_cast<int>(c.z)));
}

// Lays out the maze behind the spin room, counts down with everyone held, then releases the
// player, the bots and the timer together.
Routine Game19Control::IE_Play() {
    PlaceAtStart();
    if (survivorManager) survivorManager->StartPos();
    if (spinRoom) spinRoom->SetActive(false);
    if (runMap) runMap->SetActive(true);
    if (spinPanel) spinPanel->SetActive(false);
    if (survivorManager) survivorManager->Play(teams);
    if (hunterManager) hunterManager->Play(teams);
    SetCamera(CameraType::Play);
    if (countdownView) {
        countdownView->gameObject()->SetActive(true);
        countdownView->Prepare();
    }
    if (startTime) startTime->SetActive(true);
    if (startTitle) startTitle->text = findKey ? texts.survivorTitle : texts.hunterTitle;
    // Holds the hunters through the countdown; the matching false comes after the player has been
    // activated.
    if (hunterManager) hunterManager->SetFinish(true);
    std::array<char, 12> n{};  // any int
    // Zero is shown too and lasts a second like the rest, so a delay of 3 shows 3, 2, 1, 0 and
    // holds play for 4 s.
    for (int i = flow.delayTimeToPlay; i >= 0; --i) {
        std::snprintf(n.data(), n.size(), "%d", i);
        if (startCount) startCount->text = n.data();
        Feedback::Sfx(i == 0 ? CategorySound::Fx_Approve : CategorySound::Fx_ClockTick);
        co_await Wait(1);
    }
    if (playerController) {
        playerController->SetActive(true);
        // The survivors' amount is read here, after Setup has adjusted it to the drawn role.
        playerController->Play(survivorManager ? survivorManager->amount : 0);
    }
    if (survivorManager) survivorManager->Run();
    if (hunterManager) hunterManager->SetFinish(false);
    if (startTime) startTime->SetActive(false);
    if (countdownView) {
        // Time a booster added before play counts on top.
        countdownView->seconds = flow.timeToPlay + std::max(countdownView->seconds, 0);
        // Started last, once the total is set: 60 s of play with 15 added beforehand begins at 75,
        // and a negative leftover counts as 0.
        countdownView->Play();
    }
}

void Game19Control::TimeoutCallback() {
    // A timeout after the level is decided is dropped, so it can't turn a win into a loss.
    if (isDone || !playerController) return;
    // Running out of time goes through the player's TakeDamage, the same entry a hunter's target
    // offers.
    playerController->TakeDamage();
}

// Also marks the level as boosted. Revive adds its extra time through here, so it sets that mark
// as well.
void Game19Control::AddTime(int value) {
    IsStartWithBooster = true;
    if (countdownView) countdownView->AddTime(value);
}

void Game19Control::IncreaseSpeed(float ratio) {
    speedBooster = true;
    IsStartWithBooster = true;
    if (playerController) playerController->IncreaseSpeed(ratio);
}

void Game19Control::SetCamera(CameraType t) {
    if (cameraController) cameraController->SetCameraType(t);
}

void Game19Control::Revive() {
    MiniGameControl::Revive();
    // Cleared before the hold starts, because IE_ReviveHold gives up if it finds the level
    // decided.
    isDone = false;
    if (playerController) playerController->Revive();
    AddTime(flow.moreTime);
    // The revived player gets a head start: hunters and timer stand still until IE_ReviveHold lets
    // both go.
    if (hunterManager) hunterManager->SetFinish(true);
    if (countdownView) countdownView->Stop();
    StartCoroutine(IE_ReviveHold());
}

Routine Game19Control::IE_ReviveHold() {
    co_await Wait(flow.reviveHold);
    // The level may be decided during the hold; restarting the timer or the hunters then would
    // bring a finished level back to life.
    if (isDone) co_return;
    if (countdownView) countdownView->Play();
    if (hunterManager) hunterManager->SetFinish(false);
}

Routine Game19Control::IE_GameWin() {
    // Hunters and timer stop before the first wait, so neither can act on the player during the
    // delay before the result.
    if (hunterManager) hunterManager->SetFinish(true);
    if (countdownView) countdownView->Stop();
    Feedback::Named("win");
    Feedback::Haptic(HapticTypes::Success);
    Feedback::StopMusic();
    if (PanelInGame) PanelInGame->DeActiveMe();
    co_await Wait(flow.winDelay);
    Feedback::Sfx(CategorySound::Fx_Win);
    Flow::LoadResult();
}

// Same order as the win: freeze the level, close the play panel, wait, then load the result. The
// failure haptic and sound are kept for after the delay.
Routine Game19Control::IE_GameOver() {
    if (hunterManager) hunterManager->SetFinish(true);
    if (countdownView) countdownView->Stop();
    Feedback::Haptic(HapticTypes::Selection);
    if (PanelInGame) PanelInGame->DeActiveMe();
    co_await Wait(flow.loseResultDelay);
    Feedback::Haptic(HapticTypes::Failure);
    Feedback::Sfx(CategorySound::Fx_Lose);
    Flow::LoadResult();
}

}  // namespace Game19
