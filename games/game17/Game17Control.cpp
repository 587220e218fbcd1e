// The platform game in the game flow: rounds as one loop, the tutorial, the win check, revive and ends.
#include "games/game17/Game17Control.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "games/common/Feedback.h"
#include "games/game17/Characters.h"
#include "games/game17/Platform.h"
#include "ui/PanelBase.h"

#include <algorithm>

namespace Game17 {

namespace {
// Runs the rounds as coroutines: pictures go up on some platforms, one is called on the TV, a
// countdown runs, the wrong platforms drop and the field is repaired. A start passes from OnActive
// through PlayGame and IEProcessGame to StartRounds, and loopRoutine_ holds the running round
// routine so that it can be stopped or replaced. The pieces share one index into the sprite list:
// it picks the TV's material and tells the platform manager which platforms are correct. That
// index has to be set before ShowCorrectPicture, which in turn has to come before the drop.
constexpr const char* kTutorialKey = "TutorialGame17";
/// Pictures next to the tutorial's one correct platform.
constexpr int kTutorialPictures = 5;
}  // namespace

// ---- pictures -------------------------------------------------------------------------------------

int PictureController::GetRandomSprite() const {
    // The result is used directly as an index, so the list must not be empty; both callers check
    // that first.
    return Random::Range(0, static_cast<int>(sprites.size()));
}

// Needs at least two sprites, or there is nothing left to return; the tutorial checks the count
// before calling.
int PictureController::GetRandomSprite(int ignore) const {
    const int count = static_cast<int>(sprites.size());
    if (ignore <= 0) return Random::Range(1, count);
    if (ignore >= count - 1) return Random::Range(0, ignore);
    // Picks a side of the ignored index first, then an index on that side. With five sprites and
    // ignore 2 the sides are 0..1 and 3..4; the two cases above handle an ignored index at an end,
    // where one side is empty.
    return Random::Bool() ? Random::Range(0, ignore) : Random::Range(ignore + 1, count);
}

void PictureController::ShowRandomPictureOnPlatforms(int amount) {
    if (!platformManager || sprites.empty()) return;
    const std::vector<Platform*>& picked = platformManager->GetRandomPlatforms(amount);
    // Kept as the controller's own list, because SetCorrectSprite draws from it seconds later in
    // the round.
    randomPlatforms_.assign(picked.begin(), picked.end());
    for (Platform* p : randomPlatforms_) {
        const int k = GetRandomSprite();
        p->ShowPicture(k, sprites[static_cast<size_t>(k)]);
    }
}

void PictureController::ShowRandomPictureOnPlatformsForTutorial(int amount) {
    if (!platformManager || !tutorialPlatform || sprites.size() < 2) return;
    const int k = GetRandomSprite();
    tutorialPlatform->ShowPicture(k, sprites[static_cast<size_t>(k)]);
    const std::vector<Platform*>& picked = platformManager->GetRandomPlatforms(amount, tutorialPlatform);
    randomPlatforms_.assign(picked.begin(), picked.end());
    for (Platform* p : randomPlatforms_) {
        const int other = GetRandomSprite(k);
        p->ShowPicture(other, sprites[static_cast<size_t>(other)]);
    }
    // Added after the loop, which would otherwise overwrite the tutorial platform's picture with a
    // different one.
    randomPlatforms_.push_back(tutorialPlatform);
}

void PictureController::SetCorrectSprite() {
    if (randomPlatforms_.empty()) return;
    // Drawn from the platforms rather than from the sprites, so the called picture is on at least
    // one of them. Repeats weigh in: a picture on three of five platforms is called three times in
    // five.
    const int k = Random::Range(0, static_cast<int>(randomPlatforms_.size()));
    correctSprite_ = randomPlatforms_[static_cast<size_t>(k)]->Sprite();
}

void PictureController::SetCorrectSpriteForTutorial() {
    if (tutorialPlatform) correctSprite_ = tutorialPlatform->Sprite();
}

void PictureController::ShowPictureOnTV() {
    if (!tv || sprites.empty()) return;
    // The clamp needs the empty check above, since an upper bound of -1 would be below the lower
    // one. The material is swapped before the screen is switched on, so the last round's picture
    // does not flash up.
    tv->material() = sprites[static_cast<size_t>(std::clamp(correctSprite_, 0, int(sprites.size()) - 1))];
    tv->gameObject()->SetActive(true);
}

void PictureController::HidePictureOnTV() {
    if (tv) tv->gameObject()->SetActive(false);
}

// ---- countdown ------------------------------------------------------------------------------------

void CountdownFall::Show(int seconds) {
    // Zero or negative seconds leave the display as it is.
    if (!text || seconds <= 0) return;
    (box ? box : text->gameObject())->SetActive(true);
    Feedback::Named("tick");
    left_ = seconds;
    // The first number stays up for a full second: Show(3) reads 3, then 2 after one second, 1
    // after two, and hides after three.
    next_ = 1;
    text->text = std::to_string(left_);
}

void CountdownFall::Hide() {
    // Zeroing the count also stops Update, so a count hidden early makes no further ticks.
    left_ = 0;
    if (GameObject* shown = box ? box : (text ? text->gameObject() : nullptr)) shown->SetActive(false);
}

void CountdownFall::Update() {
    if (left_ <= 0) return;
    next_ -= Time::deltaTime;
    if (next_ > 0) return;
    // Adding instead of resetting carries the overshoot over: a step taken at -0.02 leaves 0.98
    // for the next number, so long frames do not stretch the countdown.
    next_ += 1;
    --left_;
    if (left_ <= 0) {
        Hide();
        return;
    }
    Feedback::Named("tick");
    text->text = std::to_string(left_);
}

// ---- the game -------------------------------------------------------------------------------------

bool Game17Control::Tutorial() {
    // A missing key reads as 0, so a new player gets the tutorial.
    return PlayerPrefs::GetInt(kTutorialKey, 0) == 1;
}

void Game17Control::SetTutorial(bool done) {
    PlayerPrefs::SetInt(kTutorialKey, done ? 1 : 0);
}

void Game17Control::OnInit() {
    Feedback::Music(CategorySound::Mx_PartyMatch);
    // Cleared at the start of the level; IncreaseSpeed raises it again when a booster is used.
    GamePlayControl::IsStartWithBooster = false;
    isPlaying = false;
    SetCameraType(CamType::Start);
    if (botManager) botManager->Init();
}

void Game17Control::OnActive() {
    // The start panel's button still takes taps while the panel fades out.
    if (activated_) return;
    if (PanelStart) PanelStart->DeActiveMe();
    PlayGame();
}

void Game17Control::PlayGame() {
    // PlayGame is public, so it guards itself as well: a second call would start a second round
    // loop.
    if (activated_) return;
    activated_ = true;
    isPlaying = true;
    StartCoroutine(IEProcessGame());
}

void Game17Control::OnReloadGame() {
    Debug::Log("Reload Game");
}

void Game17Control::SetCameraType(CamType type) {
    if (!camera) return;
    const int k = static_cast<int>(type);
    Transform* t = camera->transform();
    // The blend starts from where the camera is now, so a change of pose in the middle of a blend
    // does not jump.
    blendFromPos_ = t->position();
    blendFromRot_ = t->rotation();
    blendToPos_ = camPos[k];
    blendToRot_ = Quat::LookRotation(camLook[k] - camPos[k]);
    // The first pose is taken at once; later ones are blended to.
    blendLeft_ = type == CamType::Start ? 0 : blendTime;
    if (blendLeft_ <= 0) {
        t->SetPosition(blendToPos_);
        t->SetRotation(blendToRot_);
    }
}

void Game17Control::LateUpdate() {
    if (blendLeft_ <= 0 || !camera) return;
    // Stopping at zero makes the last step land exactly on the target pose.
    blendLeft_ = std::max(0.0f, blendLeft_ - Time::deltaTime);
    const float k = blendTime > 0 ? 1 - blendLeft_ / blendTime : 1;
    // Ease in and out.
    const float s = k * k * (3 - 2 * k);
    // With a blendTime of 0.5 and 0.375 s left, k is 0.25 and s is 0.0625 * 2.5 = 0.156, so the
    // move begins slowly.
    camera->transform()->SetPosition(Vec3::Lerp(blendFromPos_, blendToPos_, s));
    camera->transform()->SetRotation(Quat::Slerp(blendFromRot_, blendToRot_, s));
}

void Game17Control::StartRounds() {
    // The old routine goes first so that two loops do not run at once. The tutorial flag is read
    // afresh, so a revive in an unfinished tutorial plays the tutorial again.
    StopCoroutine(loopRoutine_);
    loopRoutine_ = StartCoroutine(Tutorial() ? IELoop() : IETutorial());
}

Routine Game17Control::IEProcessGame() {
    SetCameraType(CamType::Play);
    co_await Wait(blendTime);
    if (PanelInGame) PanelInGame->ActiveMe();
    if (playerController) playerController->SetActive(true);
    StartRounds();
}

void Game17Control::ShowCorrectPicture() {
    if (pictureController) pictureController->ShowPictureOnTV();
    // Platforms are sorted for this call before the contestants are sent off, and their wandering
    // is stopped before the new move is given.
    if (platformManager && pictureController)
        platformManager->ClassificationPlatforms(pictureController->CorrectSprite());
    if (botManager) {
        botManager->StopMove();
        botManager->MovePlatform();
    }
}

void Game17Control::Repair() {
    if (platformManager) {
        platformManager->MoveDefaultPosPlatform(timeToMovePlatform);
        // Relies on the sorting done in ShowCorrectPicture: the platforms listed as correct have
        // their pictures taken down here.
        for (Platform* p : platformManager->correctPlatforms)
            p->HidePicture();
    }
    if (botManager) botManager->Clean();
    if (pictureController) pictureController->HidePictureOnTV();
}

void Game17Control::CheckWin() {
    if (!botManager || !playerController) return;
    // IELoop asks this as a round begins, so a win earned in a drop is reported after the repair,
    // at the start of the next pass.
    if (botManager->IsAllBotDeath() && !playerController->IsFall()) Flow::Win();
}

Routine Game17Control::IETutorial() {
    ++rounds_;
    if (platformManager) platformManager->ShowTutorialText(true);
    if (botManager) botManager->MoveLoopRandomPlatform();
    co_await Wait(delayTimeToShowPicture);
    if (platformManager) {
        platformManager->ShowTutorialText(false);
        platformManager->TutorialPlatform();
    }
    if (pictureController) {
        pictureController->ShowRandomPictureOnPlatformsForTutorial(kTutorialPictures);
        pictureController->SetCorrectSpriteForTutorial();
    }
    ShowCorrectPicture();
    // Polled once a second, so the drop can follow the end of the tutorial display by up to a
    // second.
    while (platformManager && platformManager->IsShowTutorial())
        co_await Wait(1);
    // Saved before the drop, so a player who dies in it gets normal rounds after a revive.
    SetTutorial(true);
    if (platformManager) platformManager->FallWrongPlatform(timeToMovePlatform);
    co_await Wait(delayTimeToReplay);
    Repair();
    co_await Wait(timeToMovePlatform);
    // Replaces this routine's handle with the loop's, so a later Stop reaches the loop.
    loopRoutine_ = StartCoroutine(IELoop());
}

Routine Game17Control::IELoop() {
    // One round a pass; the rounds go on until the end sequence or a death stops this routine.
    for (;;) {
        ++rounds_;
        CheckWin();
        if (botManager) botManager->MoveLoopRandomPlatform();
        co_await Wait(delayTimeToShowPicture);
        if (pictureController) {
            pictureController->ShowRandomPictureOnPlatforms(amountPictureShowInPlatforms);
        }
        co_await Wait(delayTimeToShowCorrectPicture);
        if (pictureController) pictureController->SetCorrectSprite();
        ShowCorrectPicture();
        // The cast drops the fraction: a delay of 3.7 s counts from 3 and hides 0.7 s before the
        // drop.
        if (countdownFall) countdownFall->Show(static_cast<int>(delayTimeToFallPlatform));
        co_await Wait(delayTimeToFallPlatform);
        if (platformManager) platformManager->FallWrongPlatform(timeToMovePlatform);
        co_await Wait(delayTimeToReplay);
        Repair();
        // Waits out the platforms' rise so that the next round starts on a level field.
        co_await Wait(timeToMovePlatform);
    }
}

void Game17Control::Stop() {
    StopCoroutine(loopRoutine_);
    if (botManager) botManager->StopMove();
}

void Game17Control::IncreaseSpeed(float ratio) {
    GamePlayControl::IsStartWithBooster = true;
    if (playerController) playerController->IncreaseSpeed(ratio);
}

void Game17Control::Revive() {
    MiniGameControl::Revive();
    if (pictureController) pictureController->HidePictureOnTV();
    if (countdownFall) countdownFall->Hide();
    if (botManager) {
        botManager->Clean();
        botManager->Init();
    }
    if (platformManager) {
        platformManager->Clear();
        // Zero seconds instead of timeToMovePlatform, because the field has to be up before the
        // player is put back on it.
        platformManager->MoveDefaultPosPlatform(0);
    }
    if (playerController) playerController->Revive();
    // Comes after the resets, since the routine's first steps already set the contestants moving.
    StartRounds();
    IncreaseSpeed(increaseValue);
}

Routine Game17Control::IE_GameWin() {
    Stop();
    // The win shot is framed on wherever the player stands, from the pose's offset to its start.
    if (playerController) {
        const Vector3 at = playerController->transform()->position();
        const Vector3 start = playerController->initPos;
        // Done before SetCameraType, which copies the pose. With a start at the origin and the
        // player at (3.4, 0, 3.4), a camera at (0, 2.4, -4.2) moves to (3.4, 2.4, -0.8); the look
        // point shifts equally, which keeps the angle.
        camPos[2] += at - start;
        camLook[2] += at - start;
    }
    SetCameraType(CamType::Win);
    if (playerController) playerController->Win();
    Feedback::ShowWinEffect(camera);
    Feedback::Named("win");
    Feedback::Haptic(HapticTypes::Success);
    Feedback::StopMusic();
    if (PanelInGame) PanelInGame->DeActiveMe();
    co_await Wait(resultDelayWin);
    Feedback::Sfx(CategorySound::Fx_Win);
    Flow::LoadResult();
}

Routine Game17Control::IE_GameOver() {
    Feedback::Haptic(HapticTypes::Selection);
    if (PanelInGame) PanelInGame->DeActiveMe();
    co_await Wait(resultDelayLose);
    Feedback::Haptic(HapticTypes::Failure);
    Feedback::Sfx(CategorySound::Fx_Lose);
    Flow::LoadResult();
}

}  // namespace Game17
