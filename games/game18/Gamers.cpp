// The rope's turn and strikes, the queue's walking and jumping, the countdown and the player's life.
#include "games/game18/Gamers.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "games/common/Feedback.h"
#include "games/common/LevelClock.h"
#include "games/common/MiniGameControl.h"
#include "games/game18/Game18Control.h"

#include <algorithm>
#include <cmath>

namespace Game18 {

namespace {
/// The shot's two sounds, equally likely.
const std::string kFire[] = {"fire1", "fire2"};

// Runs the round through per-frame updates. The rope advances its phase, makes the contestants
// under it jump, switches the player's booster tiles and strikes those whose feet are too low.
// GamerController holds the shared body: jump arc, fall, gap to the one in front and the last walk
// to a finishing place. The contestants add a random routine; the player adds touch input, shield,
// loss and revival. BotManager places the queue and links it front to back before play. The flags
// isActive, isDied and isWin decide who may still act.
template <class T>
void ForEachGamer(T&& f) {
    if (PlayerController* p = Game18Control::I() ? Game18Control::I()->playerController : nullptr) f(*p);
    if (BotManager* m = BotManager::I())
        for (BotController* b : m->botControllers)
            f(*b);
}
}  // namespace

// --- Rope -------------------------------------------------------------------------------------------------

void Rope::SetPhase(float phase) {
    // Keeps the fraction of a turn in 0..1: 1.25 becomes 0.25 and -0.1 becomes 0.9.
    _phase = phase - std::floor(phase);
    Place();
}

float Rope::height() const {
    // Phase 0 is the lowest point and 0.5 the highest: with the defaults 0.05 and 6.05 metres, and
    // 3.05 at the quarter turns.
    return def.axisY - def.radius * std::cos(_phase * 2 * Mathf::PI);
}

float Rope::ropeZ() const {
    // Down on the queue's side, under the feet, up on the finish side.
    return def.z - def.radius * std::sin(_phase * 2 * Mathf::PI);
}

void Rope::Place() {
    if (!model) return;
    model->SetPosition({0, height(), ropeZ()});
}

bool Rope::Passed(float from, float at) const {
    if (from <= _phase) return from < at && at <= _phase;
    return at > from || at <= _phase;  // wrapped past 1
}

// Moves the rope first and then compares the old phase with the new one, so the cues for jumping,
// hiding and showing fire even when a frame steps over their exact phase. A speed or period of
// zero or less holds the rope still and without effect.
void Rope::Update() {
    if (_speed <= 0 || def.period <= 0) return;
    const float from = _phase;
    _phase += Time::deltaTime * _speed / def.period;
    _phase -= std::floor(_phase);
    Place();
    PlayerController* player = Game18Control::I() ? Game18Control::I()->playerController : nullptr;
    const bool playerUnder = player && InZone(player->z());
    // Turns the lead time into a phase: 1 - 0.12 / 1.2 = 0.9.
    if (Passed(from, 1 - def.botJumpLead / def.period)) {
        // The contestants under the rope jump as it comes down.
        if (BotManager* m = BotManager::I())
            for (BotController* b : m->botControllers)
                if (InZone(b->z())) b->TryJump();
        Feedback::Sfx(CategorySound::Fx_DownRope);
    }
    // The tiles go away while the rope comes down over the player and return at upPhase; a player
    // outside the zone keeps them.
    if (Passed(from, def.downPhase) && playerUnder) player->TrySetActiveBoosterButton(false);
    if (Passed(from, def.upPhase)) {
        Feedback::Sfx(CategorySound::Fx_UpRope);
        if (playerUnder) player->SetActiveBoosterButton();
    }
    if (!Low()) return;
    const float rope = height();
    ForEachGamer([&](GamerController& g) {
        // Runs in each frame in which the rope is low, so one pass may reach the same gamer
        // several times; the handlers have to tolerate that. Feet level with the rope count as
        // hit.
        if (!g.isDied && !g.isWin && InZone(g.z()) && g.feetHeight() <= rope) g.StruckByRope();
    });
}

// --- GamerController --------------------------------------------------------------------------------------

void GamerController::Init(Vector3 pos, GamerController* front) {
    transform()->SetPosition(pos);
    // Facing the finish (-z).
    transform()->SetEulerAngles({0, 180, 0});
    gamerInFront = front;
}

float GamerController::z() const {
    return transform()->position().z;
}

float GamerController::feetHeight() const {
    // A negative air time means standing on the lane.
    if (_airTime < 0) return 0;
    const float s = std::clamp(_airTime / def.jumpSeconds, 0.0f, 1.0f);
    // A parabola over the jump's share s: 0 at both ends and jumpHeight at s = 0.5. With a height
    // of 0.6, s = 0.25 gives 0.45.
    return 4 * def.jumpHeight * s * (1 - s);
}

// Starts a jump and reports whether it did. Refusing while airborne keeps a second request from
// restarting the arc; Update carries the jump on and ends it.
bool GamerController::TryJump() {
    if (isWin || isDied || !isActive || !isGrounded) return false;
    isGrounded = false;
    _airTime = 0;
    if (animator) animator->SetTrigger("Jump");
    return true;
}

bool GamerController::IsNearGamerInFront() const {
    const GamerController* f = gamerInFront;
    // Fallen and finished gamers no longer block the way, so those behind can walk past them.
    if (!f || f->isDied || f->isWin) return false;
    return z() - f->z() <= minDistanceBetweenGamer;
}

void GamerController::AnimRun(bool run) {
    // Remembers the last value, so the animator hears about changes alone and callers may repeat
    // the call each frame.
    if (run == _running) return;
    _running = run;
    if (animator) animator->SetBool("IsRunNormal", run);
}

// Walks towards decreasing z and returns false if the gap is already used up. A step that would
// cross the gap is cut short: from z 5 with a step of 0.2, a gap of 1 and the one in front at 3.9,
// it ends at 4.9 instead of 4.8.
bool GamerController::Advance(float distance) {
    if (IsNearGamerInFront()) return false;
    Vector3 p = transform()->position();
    float to = p.z - distance;
    // Never closer than the gap to a living one in front.
    if (const GamerController* f = gamerInFront; f && !f->isDied && !f->isWin)
        to = std::max(to, f->z() + minDistanceBetweenGamer);
    // Rules out a step backwards.
    p.z = std::min(p.z, to);
    transform()->SetPosition(p);
    return true;
}

void GamerController::FallDown() {
    // Ends any jump, so that the arc in Update no longer sets the height while the body topples.
    _airTime = -1;
    isGrounded = true;
    // Must come before the animator is switched off, so that the run flag is cleared while it
    // still works.
    AnimRun(false);
    if (animator) animator->SetEnabled(false);
    _fallClock = 0;
    _fallSide = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
}

void GamerController::Live() {
    _fallClock = -1;
    _airTime = -1;
    isGrounded = true;
    Transform* t = transform();
    Vector3 p = t->position();
    p.y = 0;
    t->SetPosition(p);
    t->SetEulerAngles({0, 180, 0});
    if (animator) {
        animator->SetEnabled(true);
        animator->SetTrigger("Idle");
    }
    // AnimRun skips a value it already holds, so the flag is flipped first to make sure that the
    // revived animator really gets false.
    _running = true;
    AnimRun(false);
}

void GamerController::WalkToFinish(Vector3 target) {
    _finishing = true;
    _finishTarget = target;
    AnimRun(true);
}

// Advances whichever movements are under way: jump, fall, then the walk to the finish or the turn
// that follows it. A clock below zero means that its movement is not running. Derived classes call
// this before their own logic, which therefore sees this frame's landing.
void GamerController::Update() {
    const float dt = Time::deltaTime;
    if (ignoreRopeSeconds > 0) ignoreRopeSeconds = std::max(0.0f, ignoreRopeSeconds - dt);
    Transform* t = transform();
    if (_airTime >= 0) {
        _airTime += dt;
        Vector3 p = t->position();
        p.y = feetHeight();
        if (_airTime >= def.jumpSeconds) {
            _airTime = -1;
            p.y = 0;
            isGrounded = true;
            Landed();
        }
        t->SetPosition(p);
    }
    if (_fallClock >= 0 && _fallClock < 1) {
        // Toppling sideways onto the lane.
        _fallClock = std::min(1.0f, _fallClock + dt / def.fallSeconds);
        t->SetEulerAngles({0, 180, _fallSide * 90 * _fallClock});
        Vector3 p = t->position();
        p.y = 0.25f * _fallClock;
        t->SetPosition(p);
    }
    if (_finishing) {
        Vector3 p = t->position();
        const Vector3 to = _finishTarget - p;
        const float left = Vec3::Magnitude(to);
        const float step = moveSpeed * dt;
        // A remaining distance of zero also ends here, so the division by it below cannot happen.
        if (left <= step) {
            t->SetPosition(_finishTarget);
            _finishing = false;
            AnimRun(false);
            _turnClock = 0;
        } else {
            t->SetPosition(p + to * (step / left));
            // Yaw 0 faces +z, so a target straight down the lane (-z) gives 180.
            t->SetEulerAngles({0, std::atan2(to.x, to.z) * Mathf::Rad2Deg, 0});
        }
    } else if (_turnClock >= 0) {
        // Each frame closes its share of the turn still left, so it ends facing the camera on time.
        _turnClock += dt;
        const float yaw = t->eulerAngles().y;
        // With 0.5 seconds, frames of 0.1 and 180 degrees to go, the first frame takes 0.1 / 0.5
        // and the second 0.1 / 0.4 of what is left: 36 degrees each time, an even turn.
        const float s = std::min(1.0f, dt / std::max(0.01f, def.turnSeconds - _turnClock + dt));
        t->SetEulerAngles({0, yaw + Mathf::DeltaAngle(yaw, 0) * s, 0});
        if (_turnClock >= def.turnSeconds) {
            _turnClock = -1;
            t->SetEulerAngles({0, 0, 0});
            if (animator) animator->SetTrigger("Victory");
            Arrived();
        }
    }
}

// --- BotController ----------------------------------------------------------------------------------------

void BotController::Play(float end) {
    _end = end;
    _routine = true;
    isActive = true;
    // No step yet, so the next Update draws one at once.
    _step = Step::None;
}

void BotController::Stop() {
    _routine = false;
    _walkLeft = 0;
    AnimRun(false);
}

// Draws the next step: walking in three of five cases, jumping and standing in one each. A step
// that cannot start, for instance a walk with someone close in front, still uses up its time.
void BotController::NextStep() {
    const int draw = Random::Range(0, 5);
    if (draw >= 2) {
        _step = Step::Walk;
        _stepLeft = Random::Range(1.0f, 3.0f);
        if (isGrounded && !IsNearGamerInFront()) _walkLeft = _stepLeft;
    } else if (draw == 1) {
        _step = Step::Jump;
        _stepLeft = Random::Range(1.0f, 2.0f);
        if (isGrounded) TryJump();
    } else {
        _step = Step::Stand;
        _stepLeft = Random::Range(0.5f, 1.0f);
        if (isGrounded) AnimRun(false);
    }
}

// An outside request to walk, made each frame while the player stands on the ground. A walk
// already running is not lengthened, and the gap to the one in front is respected.
void BotController::TryWalk(float duration) {
    if (isDied || !isActive || isWin || !isGrounded || _walkLeft > 0 || IsNearGamerInFront()) return;
    _walkLeft = duration;
}

void BotController::Update() {
    GamerController::Update();
    if (isDied || isWin) return;
    const float dt = Time::deltaTime;
    if (_walkLeft > 0) {
        _walkLeft -= dt;
        // Reaching the one in front ends the walk; a later step or request starts a new one.
        if (!Advance(moveSpeed * dt)) _walkLeft = 0;
        AnimRun(_walkLeft > 0 && isGrounded);
    }
    if (_routine) {
        if (z() <= _end) {
            _routine = false;
        } else {
            _stepLeft -= dt;
            if (_step == Step::None || _stepLeft <= 0) NextStep();
        }
    }
    // Finish clears isActive, so this crossing counts once.
    if (isActive && BotManager::I() && z() <= BotManager::I()->def.checkpointZ) Finish();
}

void BotController::StruckByRope() {
    // The rope may pass several times in one sweep; isDied lets the first strike alone count.
    if (ignoreRope() || isDied) return;
    Feedback::Sfx(CategorySound::Fx_RopeHitBody);
    isDied = true;
    Feedback::Sfx(CategorySound::Fx_Scream);
    Stop();
    FallDown();
}

void BotController::Shot() {
    if (isDied || isWin) return;
    Stop();
    isActive = false;
    isDied = true;
    Feedback::Named(kFire[Random::Range(0, 2)]);
    Feedback::Sfx(CategorySound::Fx_Death);
    FallDown();
}

void BotController::Finish() {
    // Stop switches the running animation off, so it has to come before WalkToFinish, which
    // switches it on.
    Stop();
    isActive = false;
    isWin = true;
    // Without a manager the target is the contestant's own position, so it turns round on the
    // spot.
    WalkToFinish(botManager ? botManager->GetFreeSlotBot() : transform()->position());
}

// --- BotManager -------------------------------------------------------------------------------------------

Vector3 BotManager::GetInitPos(int index) const {
    if (def.initPos.empty()) return {0, 0, 0};
    // Indexes past the end share the last place, so a short list still seats the whole queue.
    return def.initPos[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(def.initPos.size()) - 1))];
}

Vector3 BotManager::GetInitFrontPos(int index) const {
    if (def.initFrontPos.empty()) return GetInitPos(0);
    const int last = static_cast<int>(def.initFrontPos.size()) - 1;
    return def.initFrontPos[static_cast<size_t>(std::clamp(index, 0, last))];
}

// Seats the queue; playerIndex is the number of contestants in front of the player. With 3 of 8,
// contestants 0 to 2 stand in front, number 2 nearest on front place 0, and number 3 follows the
// player on place 1. Place 0 behind belongs to the player. It has to run before play starts,
// because the walking methods use the list filled here.
void BotManager::Init(int playerIndex, GamerController* player) {
    const int n = BotAmount();
    botsInFrontPlayer.clear();
    GamerController* playerFront = nullptr;
    if (playerIndex > 0 && n > 0)
        playerFront = botControllers[static_cast<size_t>(std::min(playerIndex, n) - 1)];
    player->Init(GetInitPos(0), playerFront);
    for (int i = 0; i < n; ++i) {
        BotController* b = botControllers[static_cast<size_t>(i)];
        b->botManager = this;
        GamerController* front = i > 0 ? botControllers[static_cast<size_t>(i - 1)] : nullptr;
        if (i < playerIndex) {
            botsInFrontPlayer.push_back(i);
            b->Init(GetInitFrontPos(playerIndex - 1 - i), front);
            b->SetMinDistanceBetweenGamer(b->def.frontMinDistance);
        } else {
            b->Init(GetInitPos(i - playerIndex + 1), i == playerIndex ? player : front);
        }
    }
}

// Starts the contestants in front of the player, with a short time in which the rope spares them.
// Play starts the others, so the queue needs both calls.
void BotManager::WalkBotsInFrontPlayer() {
    for (int i : botsInFrontPlayer) {
        BotController* b = botControllers[static_cast<size_t>(i)];
        b->Play(routineEnd());
        b->IgnoreRope(Game18Control::I() ? Game18Control::I()->flow.startIgnoreRope : 1);
    }
}

void BotManager::Play() {
    for (size_t i = 0; i < botControllers.size(); ++i)
        if (std::find(botsInFrontPlayer.begin(), botsInFrontPlayer.end(), static_cast<int>(i)) ==
            botsInFrontPlayer.end())
            botControllers[i]->Play(routineEnd());
}

void BotManager::TryWalkBotsInFrontPlayer() {
    for (int i : botsInFrontPlayer)
        botControllers[static_cast<size_t>(i)]->TryWalk(Random::Range(0.5f, 2.0f));
}

void BotManager::Shot() {
    for (BotController* b : botControllers)
        if (!b->isWin && !b->isDied) b->Shot();
}

// Draws a random finishing place and moves it from the free to the busy list, so no place is given
// out twice. Once they are used up, the answer is a random point within two metres of endPos.
Vector3 BotManager::GetFreeSlotBot() {
    if (!freeSlotBots.empty()) {
        const size_t i = static_cast<size_t>(Random::Range(0, static_cast<int>(freeSlotBots.size())));
        const Vector3 slot = freeSlotBots[i];
        freeSlotBots.erase(freeSlotBots.begin() + static_cast<std::ptrdiff_t>(i));
        busySlotBots.push_back(slot);
        return slot;
    }
    const float a = Random::Range(0.0f, 2 * Mathf::PI);
    const float r = Random::Range(0.0f, 2.0f);
    return def.endPos + Vector3{std::sin(a) * r, 0, std::cos(a) * r};
}

// --- Countdown --------------------------------------------------------------------------------------------

void Countdown::Play(int seconds) {
    _remaining = seconds;
    _clock = 0;
    _running = true;
    Show();
}

void Countdown::Show() {
    if (_remaining < 0) return;
    ShowClock(timeText, static_cast<float>(_remaining), ClockFormat::Seconds);
    Feedback::Sfx(CategorySound::Fx_ClockTick);
}

void Countdown::Update() {
    if (!_running) return;
    _clock += Time::deltaTime;
    // Sixty ticks of 1/60 s add up to a hair under one second in floats.
    if (_clock < 1 - 1e-4f) return;
    // Subtracting instead of resetting carries the rest over, so long frames do not slow the
    // clock.
    _clock -= 1;
    --_remaining;
    if (_remaining >= 0) {
        Show();
        return;
    }
    _running = false;
    if (Game18Control* c = Game18Control::I()) c->TimeOut();
}

// --- PlayerController -------------------------------------------------------------------------------------

void PlayerController::Init() {
    isActive = false;
    if (Game18Control* c = Game18Control::I()) c->SetCamera(CamType::Start);
}

void PlayerController::Play() {
    if (Game18Control* c = Game18Control::I()) c->SetCamera(CamType::Play);
    isActive = true;
}

// Counts the fingers held down, so the player keeps walking until the last one is lifted.
void PlayerController::SetWalking(bool active) {
    touchCount = std::max(0, touchCount + (active ? 1 : -1));
    isWalking = touchCount > 0;
}

void PlayerController::Jump() {
    // A tap beside a finger still held does not jump. ReadInput lowers the count before it calls
    // this, so the tapping finger itself is no longer included.
    if (touchCount != 0) return;
    if (TryJump()) {
        ++_jumps;
        Feedback::Haptic(HapticTypes::HeavyImpact);
    }
}

void PlayerController::ReadInput() {
    const EventSystem* events = EventSystem::Get();
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.fingerId < 0 || t.fingerId >= static_cast<int>(_counted.size())) continue;
        // Marks the fingers whose press was counted. The release of any other finger, such as one
        // that began on a button, must not lower the count or cause a jump.
        bool& counted = _counted[static_cast<size_t>(t.fingerId)];
        if (t.phase == TouchPhase::Began) {
            // A press on a booster button is not a step.
            if (events && events->IsPointerOverUI(t.fingerId)) continue;
            counted = true;
            SetWalking(true);
        } else if ((t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) && counted) {
            counted = false;
            SetWalking(false);
            if (t.duration <= def.tapSeconds) Jump();
        }
    }
}

void PlayerController::Walk() {
    // The player gains no ground in the air.
    if (!isGrounded) return;
    // Asked even when the player stands still, so that those in front move on and clear the way.
    if (BotManager* m = BotManager::I()) m->TryWalkBotsInFrontPlayer();
    if (IsNearGamerInFront()) {
        AnimRun(false);
        return;
    }
    if (!isWalking) {
        AnimRun(false);
        return;
    }
    AnimRun(true);
    Advance(moveSpeed * Time::deltaTime);
}

void PlayerController::Update() {
    GamerController::Update();
    const float dt = Time::deltaTime;
    const float unscaled = Time::unscaledDeltaTime;
    if (isActive) ReadInput();
    if (isActive && !isDied && !isWin) {
        Walk();
        if (BotManager* m = BotManager::I(); m && z() <= m->def.checkpointZ) Finish();
    }
    if (_shieldBreakClock >= 0) {
        _shieldBreakClock += dt;
        if (_shieldBreakClock >= flow.shieldBreakSeconds) {
            _shieldBreakClock = -1;
            if (shieldObject) shieldObject->SetActive(false);
            // The shield ends here, not when it was struck, so the rope passes harmlessly while it
            // shows broken.
            shield = false;
            ignoreRopeSeconds = 0;
            if (shieldBoosterButton) shieldBoosterButton->SetActive(true);
            const Game18Control* c = Game18Control::I();
            if (speedBoosterButton && !(c && c->speedBooster)) speedBoosterButton->SetActive(true);
        }
    }
    if (_reviveClock >= 0) {
        _reviveClock += dt;
        if (_reviveClock >= flow.reviveImmunity) {
            _reviveClock = -1;
            waitingForRevive = false;
            // The revival's immunity ends, but a shield taken meanwhile keeps its own. At 1e9 a
            // float is too coarse for a frame's time to change it, so this value does not run
            // down.
            ignoreRopeSeconds = shield ? 1e9f : 0;
        }
    }
    if (_lossClock >= 0) {
        // The wait to the loss report runs in real time, as the game's delayed calls do.
        _lossClock += unscaled;
        if (_lossClock >= flow.loseDelay) {
            _lossClock = -1;
            if (Countdown* c = Countdown::I()) c->Stop();
            MiniGameControl::ReportSceneLoss();
        }
    }
}

void PlayerController::Landed() {
    if (!dieByRope) AnimRun(false);
}

// Leaves the tiles alone while the player is in the air or shielded, unlike
// SetActiveBoosterButton, which may bring them back in mid-jump. The speed tile is no longer
// touched once that booster is taken.
void PlayerController::TrySetActiveBoosterButton(bool active) {
    if (!isActive || isWin || !isGrounded || shield || waitingForRevive || dieByRope) return;
    if (shieldBoosterButton) shieldBoosterButton->SetActive(active);
    const Game18Control* c = Game18Control::I();
    if (speedBoosterButton && !(c && c->speedBooster)) speedBoosterButton->SetActive(active);
}

void PlayerController::SetActiveBoosterButton() {
    if (!isActive || isWin || waitingForRevive || dieByRope) return;
    if (shieldBoosterButton) shieldBoosterButton->SetActive(!shield);
    const Game18Control* c = Game18Control::I();
    if (speedBoosterButton) speedBoosterButton->SetActive(!(c && c->speedBooster));
}

void PlayerController::SetShield(bool on) {
    shield = on;
    // An earlier shield may have left the broken colour on the material.
    if (shieldMaterial) shieldMaterial->color = shieldColor;
    ignoreRopeSeconds = on ? 1e9f : 0;
    if (shieldObject) shieldObject->SetActive(on);
    if (on && shieldBoosterButton) shieldBoosterButton->SetActive(false);
}

void PlayerController::BreakShield() {
    // A second strike during the break must not restart its clock.
    if (!shield || dieByRope || waitingForRevive || _shieldBreakClock >= 0) return;
    _shieldBreakClock = 0;
    if (shieldMaterial) shieldMaterial->color = shieldBrokenColor;
}

void PlayerController::StruckByRope() {
    if (isDied) return;
    // Tested before ignoreRope because SetShield also fills ignoreRopeSeconds; in the other order
    // the strike would not use up the shield.
    if (shield) {
        BreakShield();
        return;
    }
    if (ignoreRope()) return;
    dieByRope = true;
    isActive = false;
    Lose();
    Feedback::Haptic(HapticTypes::Failure);
    Feedback::Sfx(CategorySound::Fx_RopeHitBody);
    Feedback::Sfx(CategorySound::Fx_Scream);
    FallDown();
}

// Unlike the rope, a shot gets through the shield and the immunity after a revival.
void PlayerController::Shot() {
    // Once per life: a player already struck down takes no shot.
    if (isWin || isDied) return;
    Feedback::Named(kFire[Random::Range(0, 2)]);
    Feedback::Sfx(CategorySound::Fx_Death);
    Feedback::Haptic(HapticTypes::Warning);
    if (shieldObject) shieldObject->SetActive(false);
    isActive = false;
    FallDown();
    shield = false;
    Lose();
}

void PlayerController::Lose() {
    isDied = true;
    shield = false;
    // A break still running would otherwise bring the tiles back during the fall.
    _shieldBreakClock = -1;
    if (shieldObject) shieldObject->SetActive(false);
    if (Game18Control* c = Game18Control::I()) c->SetCamera(CamType::Lose);
    if (shieldBoosterButton) shieldBoosterButton->SetActive(false);
    if (speedBoosterButton) speedBoosterButton->SetActive(false);
    // The HUD leaves with the fall; the loss is reported after the fall has been seen.
    MiniGameControl::SceneLevelDecided();
    _lossClock = 0;
}

// Puts the player back on its feet where it fell. The rope stays harmless until Update has counted
// reviveImmunity seconds from here, and waitingForRevive keeps a shield from being used up in that
// time.
void PlayerController::Revive() {
    // A report still waiting belongs to the life that ended.
    _lossClock = -1;
    dieByRope = false;
    isDied = false;
    waitingForRevive = true;
    if (Game18Control* c = Game18Control::I()) c->SetCamera(CamType::Play);
    ignoreRopeSeconds = 1e9f;
    const Game18Control* c = Game18Control::I();
    if (shieldObject) shieldObject->SetActive(shield);
    if (shieldBoosterButton) shieldBoosterButton->SetActive(!shield);
    if (speedBoosterButton) speedBoosterButton->SetActive(!(c && c->speedBooster));
    Live();
    isActive = true;
    SetWalking(false);
    // Fingers held since before the fall are forgotten: they have to be pressed anew, and their
    // release counts for nothing.
    _counted.fill(false);
    touchCount = 0;
    isWalking = false;
    _reviveClock = 0;
}

void PlayerController::Finish() {
    isActive = false;
    // From here on the rope skips the player, and the contestant behind no longer waits for it.
    isWin = true;
    MiniGameControl::SceneLevelDecided();
    if (Game18Control* c = Game18Control::I()) {
        c->SetCamera(CamType::Win);
        c->ShowConfetti();
    }
    WalkToFinish(winPos);
}

void PlayerController::Arrived() {
    shield = false;
    if (shieldObject) shieldObject->SetActive(false);
    // The win is reported here, after the walk and the turn, not at the checkpoint.
    Flow::Win();
}

}  // namespace Game18
