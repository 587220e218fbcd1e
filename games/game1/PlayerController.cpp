// The player's rules: the stick moves it, moving in an armed red light starts the death, the line wins.
#include "games/game1/PlayerController.h"

#include "core/GamePlayControl.h"
#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Joystick.h"
#include "games/common/Feedback.h"
#include "games/common/MiniGameControl.h"
#include "games/game1/UiManager.h"
#include "games/game1/enemCtr.h"

#include <algorithm>
#include <string>

namespace Game1 {

namespace {
constexpr float kSecondsStillMoving = 1.5f;
}  // namespace

// References already set on the component are kept; each empty one, including each rig field on
// its own, is filled from this object. Code below still checks them for null, so a figure without
// an animator or collider works.
void PlayerController::Awake() {
    SceneSingleton::Awake();
    if (!thisRigidbody) thisRigidbody = GetComponent<Rigidbody>();
    if (!_animator) _animator = GetComponent<Animator>();
    const FigureRig found = FigureRig::Of(gameObject());
    if (!_rig.animator) _rig.animator = found.animator;
    if (!_rig.skin) _rig.skin = found.skin;
    if (!_rig.ragdoll) _rig.ragdoll = found.ragdoll;
    _collider = GetComponent<Collider>();
}

void PlayerController::Start() {
    if (!_enemCtr) _enemCtr = FindObjectOfType<enemCtr>();
    if (!_uiManager) _uiManager = UiManager::instance();
    listeners_ += GamePlayControl::OnRevive.Connect([this] { Revive(); });
}

// The revive handler captures a raw this pointer, so its connection must not outlive the
// component.
void PlayerController::OnDisable() {
    listeners_.DisconnectAll();
}

// Without a joystick the axes are zero, which Update treats as standing still.
Vector2 PlayerController::Axes() const {
    Joystick* stick = joystick.get();
    return stick ? stick->Direction() : Vector2{0, 0};
}

// The second half lets a doomed player keep running until isDie is set. It needs no isWin test,
// because OnTriggerEnter refuses a win once isWillDie is set.
bool PlayerController::CanMove() const {
    return (IsGameRun && !isWin && !isWillDie) || (isWillDie && !isDie);
}

void PlayerController::Update() {
    if (CanMove()) {
        const Vector2 axes = Axes();
        if (axes.x != 0 || axes.y != 0) {
            // animcor alone means the doll is still turning in its grace time; isStartCountDie
            // follows 0.25 s later. Any non-zero stick input counts as moving, however small.
            if (!isWillDie && _enemCtr && _enemCtr->animcor && _enemCtr->isStartCountDie) StartDeath();
            isMoving = true;
            if (_animator) _animator->SetBool("IsRunNormal", true);
            movement = Vector3(axes.x * Time::deltaTime, 0, axes.y * Time::deltaTime);
            transform()->SetForward(movement);
        } else {
            isMoving = false;
            if (_animator) {
                _animator->SetBool("IsRunNormal", false);
                _animator->SetTrigger("Pose");
            }
        }
    }
    // A timeout takes the same path as being caught. The isWin test matters because IsGameRun
    // stays true during the win shot, so the clock can still run out then.
    if (_uiManager && _uiManager->timeCountDown() <= 0 && !isWin && !isWillDie) StartDeath();
}

void PlayerController::FixedUpdate() {
    if (!thisRigidbody) return;
    if (!CanMove()) {
        // Down, won or waiting: the body must not coast on the last step's velocity.
        isMoving = false;
        thisRigidbody->SetVelocity(Vec3::zero);
        return;
    }
    Vector3 p = transform()->position();
    const Vector3 clamped{Mathf::Clamp(p.x, -maxX, maxX), p.y, Mathf::Clamp(p.z, -maxZ, maxZ)};
    // With maxX 9.4, a player at x 9.6 is put back at 9.4; height is never clamped.
    if (!Vec3::Equal(p, clamped)) transform()->SetPosition(clamped);
    if (isMoving) {
        const Vector2 axes = Axes();
        // Full stick with a 0.02 s step gives 275 x 0.02 = 5.5 units per second.
        thisRigidbody->SetVelocity(Vector3(axes.x, 0, axes.y) * moveSpeed * Time::fixedDeltaTime);
    } else {
        thisRigidbody->SetVelocity(Vec3::zero);
    }
}

// Both the doll and the clock can ask for a death; the flag lets only the first one start the
// sequence.
void PlayerController::StartDeath() {
    if (isWillDie) return;
    isWillDie = true;
    StartCoroutine(DeathSequence());
}

// Counted from the mistake: the shot sounds at 1.5 s, the body falls at 1.6 s and the loss is
// reported at 4.1 s. isDie is what ends movement, through CanMove.
Routine PlayerController::DeathSequence() {
    co_await Wait(kSecondsStillMoving);
    isDie = true;
    isMoving = false;
    MiniGameControl::SceneLevelDecided();
    // Revive makes the collider solid again.
    if (_collider) _collider->SetTrigger(true);
    Feedback::Named("fire" + std::to_string(Random::Range(1, 3)));
    co_await Wait(0.1f);
    Feedback::Named("hit2");
    if (_enemCtr) _enemCtr->StopGame();
    _rig.Shot(transform());
    co_await Wait(2.5f);
    IsGameRun = false;
    MiniGameControl::ReportSceneLoss();
}

void PlayerController::OnTriggerEnter(Collider* other) {
    // A player whose death has started cannot win by touching the line in the time it may still move.
    if (!other || !other->CompareTag("win") || isWin || isWillDie || !IsGameRun) return;
    isWin = true;
    isMoving = false;
    MiniGameControl::SceneLevelDecided();
    transform()->SetEulerAngles({0, 180, 0});
    if (_uiManager && _uiManager->wineffet) _uiManager->wineffet->SetActive(true);
    if (_animator) {
        _animator->speed = 1;
        _animator->SetBool("IsRunNormal", false);
        _animator->SetTrigger("Victory");
    }
    Feedback::Named("win");
    if (_enemCtr) _enemCtr->StopGame();
    if (_camWin) _camWin->SetActive(true);
    ClearWinShot();
    StartCoroutine(WinSequence());
}

// Measures each runner's distance to the segment from the shot's lens to its look-at point, both
// taken from the player's position, so the player must already be where the shot will show it.
void PlayerController::ClearWinShot() {
    VirtualCamera* shot = _camWin ? _camWin->GetComponent<VirtualCamera>() : nullptr;
    if (!shot) return;
    // Metres from the line of sight within which a runner's chest would cover the player.
    constexpr float kClearance = 1.0f;
    const Vector3 feet = transform()->position();
    const Vector3 lens = feet + shot->followOffset;
    const Vector3 face = feet + shot->lookAtOffset;
    const Vector3 sight = face - lens;
    const float length2 = glm::dot(sight, sight);
    for (GameObject* g : GameObject::FindGameObjectsWithTag("Bot")) {
        const Vector3 chest = g->transform()->position() + Vector3{0, 1, 0};
        // t is the nearest point's place along the segment, 0 at the lens and 1 at the look-at
        // point. For a sight of (0, 0, 4) and a chest at (0.5, 0, 2) from the lens, t = 8 / 16 =
        // 0.5 and the distance is 0.5, so that runner is hidden. A zero-length sight uses t = 0 to
        // avoid dividing by zero.
        const float t = length2 > 0 ? std::clamp(glm::dot(chest - lens, sight) / length2, 0.0f, 1.0f) : 0.0f;
        // A runner that finished next to the player would stand in the shot: it leaves the field.
        if (glm::length(chest - (lens + t * sight)) < kClearance) g->SetActive(false);
    }
}

Routine PlayerController::WinSequence() {
    co_await Wait(7.0f);
    IsGameRun = false;
    Flow::Win();
}

// Clears the flags that block CanMove and sets IsGameRun, which also restarts the doll and the
// clock. After a timeout the clock must gain time too, or the next Update would start another
// death.
void PlayerController::Revive() {
    isWillDie = false;
    isDie = false;
    isWin = false;
    IsGameRun = true;
    if (_animator) _animator->SetTrigger("Pose");
    _rig.StandUp();
    if (_animator) _animator->SetTrigger("Idle");
    if (_collider) _collider->SetTrigger(false);
}

}  // namespace Game1
