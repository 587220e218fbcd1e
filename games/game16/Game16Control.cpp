// The team race in the game flow.
#include "games/game16/Game16Control.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/storage/PlayerPrefs.h"
#include "games/game16/Game16Scene.h"
#include "gameplay/SoundManager.h"
#include "games/common/Feedback.h"
#include "games/game16/Challenge.h"
#include "games/game16/Group.h"
#include "ui/PanelBase.h"

namespace Game16 {

// Runs the race from load to result. OnInit picks one challenge per stage, hands the list to the
// player group and prepares camera and clock; OnActive then swaps the start panel for the in-game
// one and starts the coroutine that releases both groups. When the clock runs out, Timeout halts
// the race and reports a loss, which Revive can undo with extra time. The saved first-play flag,
// set on a win, decides whether later loads draw the challenges at random or take the first
// alternatives.
bool Game16Control::IsPassFirstPlay() {
    return PlayerPrefs::GetInt(kPassFirstPlayKey, 0) == 1;
}

void Game16Control::SetPassFirstPlay(bool passed) {
    PlayerPrefs::SetInt(kPassFirstPlayKey, passed ? 1 : 0);
}

void Game16Control::OnInit() {
    Feedback::Music(CategorySound::Mx_SixLegs);
    std::vector<ChallengeBase*> run = IsPassFirstPlay() ? GetRandomChallenges() : GetDefaultChallenges();
    if (playerController) playerController->SetChallenges(std::move(run));
    // The flag is static and outlives the scene, so it is cleared here; otherwise a booster taken
    // before an earlier run would still be marked for this one.
    GamePlayControl::IsStartWithBooster = false;
    if (cameraController) cameraController->SetCameraType(CamType::Start);
    if (playerController) playerController->Init();
    if (countdownView) countdownView->Init([this] { Timeout(); });
}

void Game16Control::OnActive() {
    // The start panel takes taps while it fades: a second start would count in twice.
    if (_activated) return;
    _activated = true;
    // The panel first: the start countdown lives on it and cannot count while it is off.
    if (PanelStart) PanelStart->DeActiveMe();
    if (PanelInGame) PanelInGame->ActiveMe();
    StartCoroutine(IEProcessGame());
}

Routine Game16Control::IEProcessGame() {
    if (cameraController) cameraController->SetCameraType(CamType::Play);
    if (countdownPlay) countdownPlay->Show(startCount);
    // The release of the groups hangs on startWait alone, not on startCount. With the defaults, a
    // count of 3 gets a wait of 4; raising the count without the wait would hide the countdown
    // early.
    co_await Wait(startWait);
    if (countdownPlay) countdownPlay->Hide();
    if (playerController) playerController->Move();
    if (botSixLegs) botSixLegs->Move();
}

// Turns on alternative a of the first stage and b of the second and turns their siblings off. An
// index past the end leaves that stage all off with a null entry, so the list keeps three slots in
// stage order.
std::vector<ChallengeBase*> Game16Control::Pick(size_t a, size_t b) {
    for (size_t i = 0; i < challenge1.size(); ++i) challenge1[i]->gameObject()->SetActive(i == a);
    for (size_t i = 0; i < challenge2.size(); ++i) challenge2[i]->gameObject()->SetActive(i == b);
    return {a < challenge1.size() ? challenge1[a] : nullptr, b < challenge2.size() ? challenge2[b] : nullptr,
            challenge3};
}

std::vector<ChallengeBase*> Game16Control::GetDefaultChallenges() {
    return Pick(0, 0);
}

std::vector<ChallengeBase*> Game16Control::GetRandomChallenges() {
    const size_t a = challenge1.empty() ? 0 : static_cast<size_t>(Random::Range(0, static_cast<int>(challenge1.size())));
    const size_t b = challenge2.empty() ? 0 : static_cast<size_t>(Random::Range(0, static_cast<int>(challenge2.size())));
    return Pick(a, b);
}

void Game16Control::AddTime(int value) {
    if (playerController) playerController->AddMoreTime(value);
}

void Game16Control::Timeout() {
    if (playerController) {
        playerController->StopMove();
        // The open challenge stays on screen, but nothing in it may clear the run under the offer.
        for (ChallengeBase* c : playerController->challenges)
            if (c && c->inChallenge) c->Freeze();
    }
    if (botSixLegs) botSixLegs->StopMove();
    ReportLoss();
}

void Game16Control::Revive() {
    MiniGameControl::Revive();
    Debug::Log("Revive");
    AddTime(reviveIncrease);
    if (playerController) playerController->Revive();
}

void Game16Control::OnDestroy() {
    SceneSingleton::OnDestroy();
    // The layer rules belong to the physics engine, not to this scene's objects, so what
    // BuildScene switched on must be switched off again here.
    IgnoreGroupLayers(false);
}

void Game16Control::IgnoreGroupLayers(bool ignore) {
    // Each group meets only its own checkpoints, and the groups pass through each other.
    Physics::IgnoreLayerCollision(Layers::kGroup, Layers::kRivalCheck, ignore);
    Physics::IgnoreLayerCollision(Layers::kRival, Layers::kGroupCheck, ignore);
    Physics::IgnoreLayerCollision(Layers::kGroup, Layers::kRival, ignore);
}

void Game16Control::OnReloadGame() {
    Debug::Log("Reload Game");
}

Routine Game16Control::IE_GameWin() {
    // Saved before the wait, so leaving during the confetti still counts as a first win.
    SetPassFirstPlay(true);
    if (cameraController) {
        cameraController->SetCameraType(CamType::Win);
        cameraController->ShowConfeti();
    }
    Feedback::Named("win");
    Feedback::Haptic(HapticTypes::Success);
    co_await Wait(winDelay);
    // Running effects are stopped before the win sound starts; the other way round would cut it
    // off as well.
    if (SoundManager* s = SoundManager::I()) s->StopFX();
    Feedback::Sfx(CategorySound::Fx_Win);
    Flow::LoadResult();
}

Routine Game16Control::IE_GameOver() {
    Feedback::Haptic(HapticTypes::Failure);
    co_await Wait(loseDelay);
    Feedback::Sfx(CategorySound::Fx_Lose);
    Flow::LoadResult();
}

}  // namespace Game16
