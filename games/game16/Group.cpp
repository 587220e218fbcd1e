// The player's group on its path, its checkpoints and revive, and the rival group.
#include "games/game16/Group.h"

#include "core/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Tw.h"
#include "games/common/Feedback.h"
#include "games/game16/Challenge.h"

namespace Game16 {

namespace {
constexpr const char* kCheckPointTag = "Check_Point";
}

void BotController::AnimRunNormal(bool run) {
    if (!animator) return;
    animator->SetBool("IsRunNormal", run);
    // Jumps straight to idle instead of waiting for the animator to leave the running state by
    // itself.
    if (!run) animator->Play("Idle");
}

void BotController::AnimVictory() {
    if (animator) animator->SetTrigger("Victory");
}

void BotController::Live() {
    if (!animator) return;
    // Enabled first, since a disabled animator would not play the states asked for below.
    animator->SetEnabled(true);
    animator->SetTrigger("Idle");
    animator->SetBool("IsRunNormal", false);
}

void CharacterMovement::Move() {
    if (splineFollower) splineFollower->follow = true;
    AnimRunNormal(true);
}

void CharacterMovement::StopMove() {
    if (splineFollower) splineFollower->follow = false;
    AnimRunNormal(false);
}

// Takes a fraction of the whole path, not a length.
void CharacterMovement::SetDistance(float distance) {
    if (splineFollower) splineFollower->SetPercent(distance);
}

void PlayerController::Init() {
    checkPoint = 0;
    playChallenge = false;
    dieType = DieType::None;
}

void PlayerController::Move() {
    // Also guards the delayed call from FinishChallenge, which may arrive after a win or once
    // another challenge has opened.
    if (playChallenge || _won) return;
    isMoving = true;
    if (characterMovement) characterMovement->Move();
    for (BotController* b : botControllers) b->AnimRunNormal(true);
    DataManager* dm = DataManager::I();
    // Without a DataManager the sound counts as on. A sound already playing is left alone, so
    // repeated calls do not restart it.
    if (audioSource && (!dm || dm->GameData.IsSound) && !audioSource->isPlaying()) audioSource->Play();
}

void PlayerController::StopMove() {
    isMoving = false;
    if (characterMovement) characterMovement->StopMove();
    for (BotController* b : botControllers) b->AnimRunNormal(false);
    if (audioSource) audioSource->Stop();
}

void PlayerController::EnterCheckPoint() {
    // One challenge at a time, and never past the run's last: a stray trigger is not a fourth challenge.
    if (playChallenge || checkPoint >= static_cast<int>(challenges.size())) {
        ++_ignored;
        Debug::LogWarning("Checkpoint {} ignored: {}", checkPoint + 1,
                          playChallenge ? "a challenge is open" : "the run has no challenge left");
        return;
    }
    // Counts from 1 once a checkpoint is entered, hence the minus 1 below: the first trigger
    // raises it from 0 to 1 and opens challenges[0].
    ++checkPoint;
    // Stays set until the challenge is cleared or the group is revived. Meanwhile further triggers
    // are ignored and Move is refused.
    playChallenge = true;
    StopMove();
    if (ChallengeBase* c = challenges[static_cast<size_t>(checkPoint - 1)])
        c->Init([this] { FinishChallenge(); });
}

void PlayerController::FinishChallenge() {
    // Must be cleared before the delayed Move, which does nothing while a challenge is open.
    playChallenge = false;
    Feedback::Sfx(CategorySound::Fx_Approve);
    _resume.Kill();
    const float blend = cameraController ? cameraController->BlendTime() : 1.0f;
    // The group waits for the camera to blend back before it runs, or 1 second without a camera
    // controller.
    _resume = Tw::DelayedCall(blend, [this] { Move(); }).SetTarget(this);
}

void PlayerController::Win() {
    if (_won) return;
    if (characterMovement) characterMovement->AnimVictory();
    for (BotController* b : botControllers) b->AnimVictory();
    StopMove();
    // From here on Move is refused, so a resume still pending cannot set the group running again.
    _won = true;
    Flow::Win();
}

// Records which challenge was lost and resets it. playChallenge stays set, so the group stands
// still until Revive.
void PlayerController::Lose() {
    if (!playChallenge) return;
    // The enum keeps 1 for InRoad, so the challenges begin at 2: checkpoint 1 gives Challenge1,
    // which is 2, and checkpoint 3 gives Challenge3, which is 4.
    if (checkPoint >= 1 && checkPoint <= 4) dieType = static_cast<DieType>(checkPoint + 1);
    if (checkPoint >= 1 && checkPoint <= static_cast<int>(challenges.size()))
        if (ChallengeBase* c = challenges[static_cast<size_t>(checkPoint - 1)]) c->Setup();
}

void PlayerController::Revive() {
    // Covers a revive without an earlier Lose. With no challenge open it does nothing, dieType
    // stays as it was, and a group with None is not moved back.
    Lose();
    if (dieType >= DieType::Challenge1 && dieType <= DieType::Challenge4) {
        // Steps back so the same challenge opens again. After a loss in the second, checkPoint
        // goes from 2 to 1, the group restarts at distanceForChallenges[1], and the next trigger
        // makes it 2 and opens challenges[1].
        --checkPoint;
        if (characterMovement && checkPoint < static_cast<int>(distanceForChallenges.size()))
            characterMovement->SetDistance(distanceForChallenges[static_cast<size_t>(checkPoint)]);
    }
    if (characterMovement) characterMovement->Live();
    // Has to come before Move, which refuses to run while this is set.
    playChallenge = false;
    if (boosterSpeedInGame) boosterSpeedInGame->SetActive(false);
    dieType = DieType::None;
    Move();
}

void PlayerController::AddMoreTime(int seconds) {
    // Passes the time to each challenge in the run, not just the open one; empty entries are
    // skipped.
    for (ChallengeBase* c : challenges)
        if (c) c->AddMoreTimePlay(seconds);
}

void CheckPointSensor::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag(kCheckPointTag)) return;
    if (PlayerController* p = PlayerController::I()) p->EnterCheckPoint();
}

void BotSixLegs::Move() {
    if (splineFollower) splineFollower->follow = true;
    for (BotController* b : botControllers) b->AnimRunNormal(true);
}

void BotSixLegs::StopMove() {
    if (splineFollower) splineFollower->follow = false;
    // Drops a pause still counting down, which would otherwise start the group again after this
    // stop.
    _delayTween.Kill();
    for (BotController* b : botControllers) b->AnimRunNormal(false);
}

void BotSixLegs::Win() {
    // Stopping first puts the figures in idle and cancels a pending pause, so nothing sets them
    // running after the victory.
    StopMove();
    for (BotController* b : botControllers) b->AnimVictory();
}

void BotSixLegs::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag(kCheckPointTag)) return;
    // Also cancels an earlier pause, so one countdown at most is running.
    StopMove();
    _lastPause = Random::Range(pause.x, pause.y);
    ++_pauses;
    GameObject* checkObject = other->gameObject();
    _delayTween = Tw::DelayedCall(_lastPause, [this, checkObject] {
                      // The checkpoint is switched off before the group sets out, so it cannot
                      // stop the group a second time.
                      checkObject->SetActive(false);
                      Move();
                  }).SetTarget(this);
}

}  // namespace Game16
