// The figures' rules: standing and falling, the contestants' walks and claims, the player's steering and
// shove, deaths in the pit.
#include "games/game17/Characters.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Joystick.h"
#include "gameplay/effects/RagdollControl.h"
#include "games/common/Feedback.h"
#include "games/game17/Game17Control.h"
#include "games/game17/Platform.h"

#include <cmath>

namespace Game17 {

namespace {
/// A shove's slide loses this fraction of its speed per second (exponential fade).
constexpr float kSlideFade = 4;
/// Squared distance (m²) to a slot under which a walk has arrived, and squared movement in a frame under
/// which it has stalled.
constexpr float kArrivedSqr = 0.5f;
// As plain distances the two limits are about 0.71 m and 3 cm.
constexpr float kStalledSqr = 0.001f;

// Turns part of the way to `dir` about the vertical only, so a height difference never tilts the
// figure. A nearly zero direction has no heading and keeps the current rotation. At rate 10 and a
// 0.02 s frame it covers a fifth of the remaining turn, and the clamp prevents overshoot on long
// frames.
Quaternion TurnTowards(const Transform* t, const Vector3& dir, float rate, float dt) {
    Vector3 flat{dir.x, 0, dir.z};
    if (Vec3::SqrMagnitude(flat) < 1e-6f) return t->rotation();
    return Quat::Slerp(t->rotation(), Quat::LookRotation(flat), Mathf::Clamp01(rate * dt));
}
}  // namespace

// ---- body -------------------------------------------------------------------------------------------

void CharacterMovement::Live() {
    dead_ = false;
    falling_ = false;
    fallSpeed_ = 0;
    slide_ = {0, 0, 0};
    if (animator) {
        // Die switches the animator off, so it has to be on again before it is given the idle
        // state.
        animator->SetEnabled(true);
        animator->SetTrigger("Idle");
        animator->SetBool("IsRunNormal", false);
    }
    running_ = false;
    if (ragdollControl) ragdollControl->ActiveRagdoll(false);
}

void CharacterMovement::Die() {
    // Stops Update, which would otherwise call onDie on every frame spent below dieHeight.
    dead_ = true;
    slide_ = {0, 0, 0};
    // The animator lets go of the body before the ragdoll takes it over.
    if (animator) animator->SetEnabled(false);
    if (ragdollControl) ragdollControl->ActiveRagdoll(true);
    if (fxBlood) {
        fxBlood->SetActive(false);  // a second death in a scene starts it again
        fxBlood->transform()->SetPosition(transform()->position() + Vec3::up);
        fxBlood->SetActive(true);
    }
}

void CharacterMovement::AddForce(const Vector3& velocity) {
    if (animator) animator->Play("Stunned");
    // Replaces a slide still running; shoves don't add up.
    slide_ = velocity;
}

void CharacterMovement::AnimRunNormal(bool run) {
    // The player calls this every frame, so an unchanged state must return here or Idle would
    // restart each time.
    if (run == running_) return;
    running_ = run;
    if (!animator) return;
    animator->SetBool("IsRunNormal", run);
    if (!run) animator->Play("Idle");
}

void CharacterMovement::RandomDirection() {
    transform()->SetEulerAngles({0, Random::Range(-180.0f, 180.0f), 0});
}

void CharacterMovement::AnimVictory() {
    if (animator) animator->SetTrigger("Victory");
}

void CharacterMovement::AnimAttack() {
    if (animator) animator->Play("Normal_Slash", 1, 0.1f);
}

void CharacterMovement::Update() {
    if (dead_) return;
    const float dt = Time::deltaTime;
    Transform* t = transform();
    Vector3 p = t->position();
    if (Vec3::SqrMagnitude(slide_) > 1e-4f) {
        p += slide_ * dt;
        // The exponential makes the fade independent of the frame rate. A shove of 7 m/s slides
        // about 1.75 m in all (7 / 4) and is down to 0.13 m/s after one second.
        slide_ *= std::exp(-kSlideFade * dt);
    }
    // Standing on the top under the feet, while it is up or riding it down; over the pit, falling.
    const PlatformManager* field = PlatformManager::I();
    // Looked up at the position after the slide, so a shove past an edge takes the footing away in
    // the same frame.
    const Platform* under = field ? field->Under(p) : nullptr;
    const float ground = under ? under->TopHeight() : -1e9f;
    // Feet at or just above the top are set onto it, which also lifts those that have sunk a
    // little. Once falling_ is set, no platform catches the figure.
    if (!falling_ && under && !under->fallTrigger() && p.y <= ground + 0.01f) {
        p.y = ground;
        fallSpeed_ = 0;
    } else {
        fallSpeed_ += gravity * dt;
        p.y -= fallSpeed_ * dt;
        // Catches a figure that drops onto a top within this frame, as long as it is less than 0.2
        // below it; fallSpeed_ is then cleared on the next frame.
        if (under && p.y > ground - 0.2f && !falling_ && !under->fallTrigger()) p.y = std::max(p.y, ground);
        if (!falling_ && p.y < -0.1f) {
            // Set before the callback, so onFall goes out once per fall. Only Live clears it.
            falling_ = true;
            if (onFall) onFall();
        }
    }
    t->SetPosition(p);
    if (p.y <= dieHeight && onDie) onDie();
}

// ---- contestants ----------------------------------------------------------------------------------

void BotController::Claim(Platform* p) {
    // Must come before targetPlatform changes, because the release needs the old platform together
    // with the old slot position.
    ReleaseBusySlot();
    targetPlatform = p;
    if (!p) return;
    posInTargetPlatform = p->GetFreeSlotBot();
    holdsSlot = true;
}

void BotController::ReleaseBusySlot() {
    // The position tells the platform which slot to free, so it must stay unchanged while the slot
    // is held. holdsSlot makes repeated calls harmless: a stop, an arrival and the next claim may
    // all release.
    if (holdsSlot && targetPlatform) targetPlatform->ReleaseBusySlot(posInTargetPlatform);
    holdsSlot = false;
}

void BotController::Init() {
    if (!platformManager) platformManager = PlatformManager::I();
    if (!platformManager || isDied) return;
    HaltWalk();
    Claim(platformManager->GetRandomPlatformNotCenter());
    if (targetPlatform) {
        const Vector3 p = transform()->position();
        // Puts the contestant straight on its slot. A height above -0.1 is kept; one that has sunk
        // to -2, say, goes back to 0.
        transform()->SetPosition({posInTargetPlatform.x, p.y > -0.1f ? p.y : 0, posInTargetPlatform.z});
    }
    if (characterMovement) {
        characterMovement->Live();
        characterMovement->RandomDirection();
    }
    isStunned = false;
    // A negative timer is off; Update counts a timer only from 0 upwards.
    stunLeft_ = -1;
    pushIn_ = -1;
    state = State::Idle;
}

void BotController::MoveLoopRandomPlatform() {
    if (isDied) return;
    // Noted even while stunned, so that Recovery knows which walk to take up.
    state = State::RandomMove;
    if (isStunned || !platformManager) return;
    Claim(platformManager->GetRandomPlatform());
    StartMove(true);
}

void BotController::MoveCorrectPlatform() {
    if (!platformManager) return;
    Claim(platformManager->GetRandomPlatformWithCorrectPicture());
    StartMove(false);
}

void BotController::MoveWrongPlatform() {
    if (!platformManager) return;
    Claim(platformManager->GetRandomPlatformWithWrongPicture());
    StartMove(false);
}

void BotController::MoveToLastPlatform() {
    if (isDied) return;
    state = State::LastMove;
    if (isStunned) return;
    // Only a draw of 0 picks a wrong picture. A contestant stunned on its way draws again in
    // Recovery and may change its choice.
    if (Random::Range(0, 5) == 0)
        MoveWrongPlatform();
    else
        MoveCorrectPlatform();
}

void BotController::HaltWalk() {
    walking_ = false;
    // Drops a pending pause too; otherwise its end would send a contestant on its last move back
    // to wandering.
    pause_ = -1;
    hasPrePos_ = false;
    // While stunned the animation is left alone, since stopping the run would play Idle over the
    // stun.
    if (!isStunned && characterMovement) characterMovement->AnimRunNormal(false);
}

void BotController::StartMove(bool loopOnArrival) {
    HaltWalk();
    // The claim may have found no platform; the contestant then stays where it is.
    if (isDied || !targetPlatform) return;
    walking_ = true;
    loopOnArrival_ = loopOnArrival;
    if (characterMovement) characterMovement->AnimRunNormal(true);
}

void BotController::StopMove() {
    HaltWalk();
    ReleaseBusySlot();
}

void BotController::TakeDamage(const Vector3& dir) {
    if (isDied) return;
    // Has to be set before StopMove, whose HaltWalk reads it to leave the animation alone.
    isStunned = true;
    StopMove();
    if (characterMovement) characterMovement->AddForce(dir);
    stunLeft_ = stunTime;
}

void BotController::Recovery() {
    if (isDied) return;
    // Cleared first, because both moves return early for a stunned contestant. One in the Idle
    // state just stays.
    isStunned = false;
    if (state == State::LastMove)
        MoveToLastPlatform();
    else if (state == State::RandomMove)
        MoveLoopRandomPlatform();
}

void BotController::Fall() {
    Feedback::Sfx(CategorySound::Fx_Scream);
    StopMove();
}

void BotController::Die() {
    if (isDied) return;
    Feedback::Sfx(CategorySound::Fx_Death, 1);
    isDied = true;
    if (characterMovement) characterMovement->Die();
    StopMove();
}

void BotController::Hide() {
    gameObject()->SetActive(false);
}

void BotController::Update() {
    if (isDied) return;
    const float dt = Time::deltaTime;
    if (pushIn_ >= 0) {
        pushIn_ -= dt;
        // Sets stunLeft_, so the stun block below takes over in this same frame and no step is
        // walked.
        if (pushIn_ < 0) TakeDamage(pushForce_);
    }
    if (stunLeft_ >= 0) {
        // The stun runs on the real clock, whatever the time scale.
        stunLeft_ -= Time::unscaledDeltaTime;
        if (stunLeft_ < 0) Recovery();
        return;
    }
    if (pause_ >= 0) {
        pause_ -= dt;
        if (pause_ < 0) MoveLoopRandomPlatform();
        return;
    }
    // No steering in the air: a falling contestant only drops and slides.
    if (!walking_ || (characterMovement && characterMovement->falling())) return;
    Transform* t = transform();
    const Vector3 p = t->position();
    if (hasPrePos_ && Vec3::SqrMagnitude(p - prePos_) <= kStalledSqr) {
        // No progress since the last frame: arrived as far as it can.
    } else {
        // Only the distance along the ground counts, so a raised or sunken top doesn't keep the
        // walk from arriving.
        Vector3 dir = posInTargetPlatform - p;
        dir.y = 0;
        if (Vec3::SqrMagnitude(dir) >= kArrivedSqr) {
            const Vector3 step = Vec3::Normalized(dir) * moveSpeed * dt;
            t->SetPosition(p + step);
            t->SetRotation(TurnTowards(t, dir, rotateSpeed, dt));
            // Holds the position before this step, so the next frame can measure how far the
            // figure really got.
            prePos_ = p;
            hasPrePos_ = true;
            return;
        }
    }
    walking_ = false;
    hasPrePos_ = false;
    if (characterMovement) characterMovement->AnimRunNormal(false);
    ReleaseBusySlot();
    // Only wandering goes on: after 0.5 to 1 s the pause above claims another platform. A last
    // move ends here.
    if (loopOnArrival_) pause_ = Random::Range(0.5f, 1.0f);
}

// ---- the crowd ------------------------------------------------------------------------------------

void BotManager::Init() {
    // Each contestant keeps its claim until all are placed, so a slot already taken stays marked
    // for the next one. The second loop then frees them for the walks.
    for (BotController* b : botControllers)
        b->Init();
    for (BotController* b : botControllers)
        b->ReleaseBusySlot();
}

void BotManager::MoveLoopRandomPlatform() {
    for (BotController* b : botControllers)
        b->MoveLoopRandomPlatform();
}

void BotManager::StopMove() {
    for (BotController* b : botControllers)
        if (!b->IsDied()) b->StopMove();
}

void BotManager::MovePlatform() {
    for (BotController* b : botControllers)
        b->MoveToLastPlatform();
}

void BotManager::Clean() {
    for (BotController* b : botControllers)
        if (b->IsDied()) b->Hide();
}

bool BotManager::IsAllBotDeath() const {
    // An empty list counts as all dead.
    for (const BotController* b : botControllers)
        if (!b->IsDied()) return false;
    return true;
}

// ---- the player -----------------------------------------------------------------------------------

void PlayerController::SetActive(bool active) {
    isActive = active;
    if (joystick) joystick->gameObject()->SetActive(active);
}

bool PlayerController::IsFall() const {
    return transform()->position().y <= initPos.y - 0.1f;
}

void PlayerController::Fall() {
    Feedback::Sfx(CategorySound::Fx_Scream);
    isMoving = false;
    if (characterMovement) characterMovement->AnimRunNormal(false);
}

void PlayerController::Die() {
    // One death a life: the body sinking on through the kill depth must not report a second loss.
    if (died_) return;
    died_ = true;
    Feedback::Sfx(CategorySound::Fx_Death, 1);
    isMoving = false;
    Feedback::Haptic(HapticTypes::Warning);
    // Stops the steering in Update and hides the stick until Revive.
    SetActive(false);
    if (characterMovement) characterMovement->Die();
    if (Game17Control* c = Game17Control::I()) {
        c->Stop();
        c->ReportLoss();
    }
}

void PlayerController::Attack(BotController& bot, const Vector3& force, float delay) {
    if (!isMoving) return;
    Feedback::Sfx(CategorySound::Fx_M4Gun);
    if (characterMovement) characterMovement->AnimAttack();
    Feedback::Haptic(HapticTypes::LightImpact);
    // The shove only leaves its force and delay here. The contestant's own Update counts the delay
    // down and then takes the damage, so the hit lands after the slash has begun.
    bot.pushForce_ = force;
    bot.pushIn_ = delay;
}

void PlayerController::Win() {
    isMoving = false;
    SetActive(false);
    winTurn_ = 0.2f;
    if (characterMovement) {
        characterMovement->AnimRunNormal(false);
        characterMovement->AnimVictory();
    }
}

void PlayerController::Revive() {
    died_ = false;
    transform()->SetPosition(initPos);
    transform()->SetEulerAngles({0, 180, 0});
    // Clears the falling state; without it the body would sink through the platform it was put
    // back on.
    if (characterMovement) characterMovement->Live();
    SetActive(true);
    isMoving = false;
}

void PlayerController::Update() {
    const float dt = Time::deltaTime;
    Transform* t = transform();
    if (winTurn_ >= 0) {
        winTurn_ -= dt;
        // Turns the winner to 180 degrees, the heading Revive also uses. At 0.02 s a frame it
        // covers a fifth of the remaining turn, leaving about a tenth after 0.2 s. It stands
        // before the isActive test because Win has already switched the steering off.
        t->SetRotation(Quat::Slerp(t->rotation(), Quat::Euler(0, 180, 0), Mathf::Clamp01(dt / 0.2f * 2)));
    }
    if (!isActive || died_) return;
    const Joystick* stick = joystick.get();
    const float h = stick ? stick->Horizontal() : 0;
    const float v = stick ? stick->Vertical() : 0;
    if (h == 0 && v == 0) {
        isMoving = false;
        if (characterMovement) characterMovement->AnimRunNormal(false);
        return;
    }
    isMoving = true;
    if (characterMovement) characterMovement->AnimRunNormal(true);
    // Not normalised, so the stick's tilt sets the pace: half tilt at the default moveSpeed gives
    // 2.5 m/s.
    const Vector3 dir{h, 0, v};
    t->SetPosition(t->position() + dir * moveSpeed * dt);
    t->SetRotation(TurnTowards(t, dir, rotationSpeed, dt));

    // The shove: a contestant just in front of the running player, not already stunned.
    BotManager* bots = BotManager::I();
    if (!bots) return;
    const Vector3 me = t->position();
    const Vector3 fwd = Vec3::Normalized(dir);
    for (BotController* b : bots->botControllers) {
        // A contestant with a shove already on its way is skipped, or each frame in reach would
        // restart its delay.
        if (b->IsDied() || b->IsStunned() || b->pushIn_ >= 0 || !b->gameObject()->activeSelf()) continue;
        Vector3 to = b->transform()->position() - me;
        to.y = 0;
        const float d = Vec3::Magnitude(to);
        // Keeps those within 60 degrees of the running direction. Scaling by d avoids a division,
        // so d of 0 is no problem. At 1 m, one 45 degrees to the side (0.71) is shoved and one at
        // 70 degrees (0.34) is not.
        if (d > attackReach || Vec3::Dot(to, fwd) < 0.5f * d) continue;
        Attack(*b, fwd * forceValue, delayPush);
    }
}

}  // namespace Game17
