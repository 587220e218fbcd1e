// The rooms game in the game flow: one routine a round, the pass, the revive and the ends.
#include "games/game15/Game15Control.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "gameplay/effects/RagdollControl.h"
#include "games/common/Feedback.h"
#include "games/game15/Characters.h"
#include "games/game15/Rooms.h"
#include "games/game15/Views.h"
#include "ui/PanelBase.h"

namespace Game15 {

namespace {
/// Seconds after the judging before a dead player's loss is reported, and before the win's result.
constexpr float kDeadWait = 3;
// Also the pause in IE_GameOver, so changing it shifts the lose sound and the lost game's result
// as well.
constexpr float kWinWait = 1.5f;
}  // namespace

// The connection is kept in inRoom_ so that OnDisable can drop it; the lambda captures this and
// must not be called once the control is disabled.
void Game15Control::OnEnable() {
    MiniGameControl::OnEnable();
    inRoom_ = Room::OnPlayerInRoomEvent.Connect([this](bool in) { InRoomCalback(in); });
}

void Game15Control::OnDisable() {
    inRoom_.Disconnect();
    MiniGameControl::OnDisable();
}

void Game15Control::OnInit() {
    GamePlayControl::IsStartWithBooster = false;
    WarmRagdolls();
    InitGame();
    Feedback::Named("start");
}

// Switches every occupant's ragdoll on and then off, syncing physics after each pass. The off pass
// has to come last, because InitGame follows and the figures must start the round upright.
void Game15Control::WarmRagdolls() {
    if (!roomManager) return;
    for (bool on : {true, false}) {
        for (Occupant& o : roomManager->occupants)
            if (o.body && o.body->ragdollControl) o.body->ragdollControl->ActiveRagdoll(on);
        Physics::SyncTransforms();
    }
}

void Game15Control::OnActive() {
    // The start panel's button still takes taps while the panel fades out.
    if (activated_) return;
    // Set before PlayGame and not cleared here, so a second tap cannot start a second round.
    activated_ = true;
    Feedback::StopNamed("start");
    PlayGame();
    if (PanelStart) PanelStart->DeActiveMe();
    if (PanelInGame) PanelInGame->ActiveMe();
}

void Game15Control::OnReloadGame() {
    Debug::Log("Reload Game");
}

// Runs once at load and again in the middle of IEPass. Clearing isPlaying first makes
// InRoomCalback ignore room events raised while the figures are put back, so the camera stays on
// Start.
void Game15Control::InitGame() {
    isPlaying = false;
    if (cameraController) cameraController->SetCameraType(CamType::Start);
    if (roomManager) roomManager->Init();
    if (playerController) playerController->Init();
    if (botManager) botManager->Init();
    if (passText) passText->SetActive(false);
    if (lightController) lightController->Default();
}

void Game15Control::PlayGame() {
    isPlaying = true;
    // The index is winCount, held at the last entry: with 5 sizes, the first round takes entry 0,
    // and a winCount of 7 would still take entry 4.
    RoomManager::targetMingle =
        mingles[static_cast<size_t>(std::min<int>(winCount, int(mingles.size()) - 1))];
    StopCoroutine(round_);
    round_ = StartCoroutine(IEProcessGame());
}

void Game15Control::InRoomCalback(bool inRoom) {
    if (!isPlaying) return;
    if (cameraController) cameraController->SetCameraType(inRoom ? CamType::Room : CamType::Play);
    if (playerController) playerController->inRoom = inRoom;
}

void Game15Control::EndGame() {
    if (roomManager) roomManager->EndGame();
    if (botManager) botManager->EndGame();
    if (playerController) playerController->EndGame();
}

Routine Game15Control::IEProcessGame() {
    ++roundsStarted_;
    const int total = static_cast<int>(mingles.size());
    // The turn.
    Feedback::Music(CategorySound::Mx_Mingle);
    if (numberRequirementView) numberRequirementView->Hide();
    if (countdownView) countdownView->Hide();
    if (winsInARowView) winsInARowView->Hide();
    // The wait below is turn * speed seconds: a speed of 10 gives 8 to 12. StartRoom gets the same
    // two values, so keep them in step.
    const float turn = Random::Range(0.8f, 1.2f);
    if (roomManager) roomManager->StartRoom(turn, speed);
    co_await Wait(turn * speed);

    // The call: doors open, head counts planned.
    Feedback::Music(CategorySound::Mx_Tension);
    if (roomManager) roomManager->Play(RoomManager::targetMingle);
    if (cameraController) cameraController->SetCameraType(CamType::Play);
    co_await NextFrame();

    if (botManager) botManager->Run();
    if (numberRequirementView) {
        numberRequirementView->Show(RoomManager::targetMingle);
        numberRequirementView->ShowTut(RoomManager::targetMingle);
    }
    // The clock starts one second before the player is released. A runTime of 10 shows 11, used up
    // by the Wait(1) and Wait(runTime) below, so it runs out as the doors shut.
    if (countdownView) countdownView->Show(runTime + 1);
    if (winsInARowView) winsInARowView->Show(winCount, total);
    if (lightController) lightController->Effect();
    co_await Wait(1);

    // The run.
    if (playerController) playerController->SetActive(true);
    co_await Wait(runTime);

    // The doors shut, then the judging.
    if (numberRequirementView) numberRequirementView->ShowTut(-1);
    if (roomManager) roomManager->CloseDoor();
    co_await Wait(1);
    // IsDied is read only after this, so a death dealt in the judging decides the round.
    EndGame();

    if (playerController && playerController->IsDied()) {
        co_await Wait(kDeadWait);
        ReportLoss();
        co_return;
    }
    if (passText) passText->SetActive(true);
    co_await Wait(1);
    // From here round_ names the pass, so Revive or PlayGame stops that and not this finished
    // round.
    round_ = StartCoroutine(IEPass());
}

// Reached by surviving a round or through Revive, so a revived round counts as passed too. With 5
// sizes, the fifth pass brings winCount to 5 and ends in the win, without another reset.
Routine Game15Control::IEPass() {
    const int total = static_cast<int>(mingles.size());
    ++winCount;
    if (winsInARowView) winsInARowView->Show(winCount, total);
    if (winCount >= total) {
        Flow::Win();
        co_return;
    }
    co_await Wait(1);
    if (blackFlash) blackFlash->Show();
    // Waited once on each side of InitGame, so the reset falls between the two halves; without a
    // flash both waits are zero.
    const float flash = blackFlash ? blackFlash->Time() : 0;
    co_await Wait(flash);
    InitGame();
    co_await Wait(flash);
    PlayGame();
}

// Stops whatever round_ still holds before starting the pass, so two routines never drive the game
// together. The dead player's round is not replayed: IEPass raises winCount and goes on to the
// next size, or to the win.
void Game15Control::Revive() {
    MiniGameControl::Revive();
    Debug::Log("Revive");
    if (playerController) playerController->ActiveBoosterSpeed(reviveSpeedUp);
    StopCoroutine(round_);
    round_ = StartCoroutine(IEPass());
}

// With isPlaying cleared, room events no longer move the camera while the win effect plays in
// front of it.
Routine Game15Control::IE_GameWin() {
    Debug::Log("Game Win");
    isPlaying = false;
    if (playerController) playerController->Win();
    if (cameraController && cameraController->camera) Feedback::ShowWinEffect(cameraController->camera);
    Feedback::Haptic(HapticTypes::Success);
    co_await Wait(kWinWait);
    Feedback::Sfx(CategorySound::Fx_Win);
    Flow::LoadResult();
}

Routine Game15Control::IE_GameOver() {
    isPlaying = false;
    Feedback::Haptic(HapticTypes::Failure);
    co_await Wait(kWinWait);
    Feedback::Sfx(CategorySound::Fx_Lose);
    Flow::LoadResult();
}

}  // namespace Game15
