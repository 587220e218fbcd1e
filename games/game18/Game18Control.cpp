// The rope game in the game flow.
#include "games/game18/Game18Control.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "games/common/Feedback.h"
#include "games/game18/Gamers.h"
#include "ui/PanelBase.h"

#include <algorithm>

namespace Game18 {

// Runs the rope game from the queue to the result, while the camera follows the player in a pose
// chosen by type. OnInit starts the rope, draws the player's place and has the bots queued;
// OnActive then swaps the panels and starts the countdown, the player and the bots. The boosters,
// the time-out and the revival reach the player through the controller. SetCamera changes only the
// type, and LateUpdate eases towards the new pose on the following frames.
void CameraController::Pose(Vector3& position, Vector3& look) const {
    // Without a target the poses are taken around the world origin.
    const Vector3 at = target ? target->position() : Vector3{0, 0, 0};
    switch (type) {
        case CamType::Start:
            position = at + def.startOffset;
            look = at + def.lookOffset;
            break;
        case CamType::Play:
            position = at + def.playOffset;
            look = at + def.lookOffset;
            break;
        case CamType::Win:
            position = at + def.winOffset;
            look = at + def.endLookOffset;
            break;
        case CamType::Lose:
            position = at + def.loseOffset;
            look = at + def.endLookOffset;
            break;
    }
}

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
    // Unscaled time keeps the camera moving while the time scale is 0, as under the shield's
    // advertisement. The cap stops a long frame from overshooting: a follow of 4 over 0.5 seconds
    // would give 2, and is cut to 1, which lands on the pose.
    const float s = std::min(1.0f, def.follow * Time::unscaledDeltaTime);
    t->SetPosition(t->position() + (position - t->position()) * s);
    // Only the position is eased; the look point applies in full each frame.
    t->LookAt(look);
}

void Game18Control::OnInit() {
    Feedback::Music(CategorySound::Mx_JumpRope);
    Feedback::Sfx(CategorySound::Fx_StartRope);
    speedBooster = false;
    shieldBooster = false;
    IsStartWithBooster = false;
    if (rope) rope->Play();
    if (playerController) playerController->Init();
    // A count of 0 still leaves a valid draw below: the upper bound is exclusive and at least 4,
    // so four bots or fewer always give place 3, and six or more give 3 to 5.
    const int count = botManager ? botManager->BotAmount() : 0;
    // Three to five in front of the player (the queue holds at least six).
    _playerIndex = Random::Range(3, std::max(4, std::min(count, 6)));
    if (botManager && playerController) {
        botManager->Init(_playerIndex, playerController);
        botManager->WalkBotsInFrontPlayer();
    }
    // Placed at once, so the first frames don't show the camera gliding in from where the scene
    // put it.
    if (cameraController) cameraController->Snap();
}

void Game18Control::OnActive() {
    // The start panel's buttons still take taps while it fades out: one start only.
    if (_activated) return;
    _activated = true;
    if (PanelStart) PanelStart->DeActiveMe();
    if (PanelInGame) PanelInGame->ActiveMe();
    if (countdown) countdown->Play(flow.timeToPlay);
    if (playerController) playerController->Play();
    if (botManager) botManager->Play();
}

void Game18Control::OnReloadGame() {
    Debug::Log("Reload Game");
}

void Game18Control::Revive() {
    MiniGameControl::Revive();
    // IE_GameOver stopped the countdown, so it is played again. With 12 seconds left and 10 more
    // granted, it restarts at 22.
    if (countdown) countdown->Play(countdown->RemainingSeconds() + flow.moreSeconds);
    if (playerController) playerController->Revive();
}

void Game18Control::TimeOut() {
    if (playerController && !playerController->isWin) playerController->Shot();
    if (botManager) botManager->Shot();
}

void Game18Control::Shield() {
    // Refused before the flags are set, so a player already struck down by the rope isn't marked
    // as having taken the booster.
    if (!playerController || playerController->dieByRope) return;
    shieldBooster = true;
    IsStartWithBooster = true;
    playerController->SetShield(true);
}

void Game18Control::IncreaseSpeed(float ratio) {
    speedBooster = true;
    IsStartWithBooster = true;
    if (!playerController) return;
    playerController->IncreaseSpeed(ratio);
    if (playerController->speedBoosterButton) playerController->speedBoosterButton->SetActive(false);
}

void Game18Control::SetCamera(CamType type) {
    if (cameraController) cameraController->type = type;
}

void Game18Control::ShowConfetti() {
    Feedback::ShowWinEffect(cameraController);
}

Routine Game18Control::IE_GameWin() {
    // Stopped before the wait, so the clock doesn't run on through the win delay.
    if (countdown) countdown->Stop();
    Feedback::Named("win");
    Feedback::Haptic(HapticTypes::Success);
    Feedback::StopMusic();
    if (PanelInGame) PanelInGame->DeActiveMe();
    // Waits in real time, so a changed time scale neither stretches nor blocks the way to the
    // result.
    co_await WaitRealtime(flow.winDelay);
    Feedback::Sfx(CategorySound::Fx_Win);
    Flow::LoadResult();
}

Routine Game18Control::IE_GameOver() {
    if (countdown) countdown->Stop();
    Feedback::Haptic(HapticTypes::Selection);
    if (PanelInGame) PanelInGame->DeActiveMe();
    // The failure haptic and the losing sound are held back until this delay ends, just before the
    // result loads.
    co_await WaitRealtime(flow.loseResultDelay);
    Feedback::Haptic(HapticTypes::Failure);
    Feedback::Sfx(CategorySound::Fx_Lose);
    Flow::LoadResult();
}

}  // namespace Game18
