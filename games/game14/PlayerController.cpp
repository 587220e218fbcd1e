// The player's frame (look if a seeker, move if free), its catch, the revive and the win pose.
#include "games/game14/PlayerController.h"

#include "core/GamePlayControl.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Joystick.h"
#include "games/common/Feedback.h"
#include "games/game14/CameraController.h"
#include "games/game14/GameController.h"

namespace Game14 {

namespace {
/// The revive's speed gain: moveSpeed x 1.15.
constexpr float kReviveSpeedFactor = 1.15f;
}  // namespace

void PlayerController::Awake() {
    SceneSingleton::Awake();
    if (!_rb) _rb = GetComponent<Rigidbody>();
}

void PlayerController::Start() {
    CharacterController::Start();
    _reviveListener += GamePlayControl::OnRevive.Connect([this] { Revive(); });
}

void PlayerController::OnDestroy() {
    // OnRevive belongs to the class, not to this scene, and the callback holds `this`. Without the
    // disconnect a later revive would call into a destroyed player.
    _reviveListener.DisconnectAll();
    CharacterController::OnDestroy();
    SceneSingleton::OnDestroy();
}

void PlayerController::Update() {
    if (IsBot && IsAction) LookForHiders();
    // Cleared before the early returns below, so a released stick or a caught player leaves zero
    // for FixedUpdate to hand to the body.
    _velocity = Vec3::zero;
    if (!IsAction) return;
    const Vector2 axes = _joystick ? _joystick->Direction() : Vector2{0, 0};
    if (axes.x == 0 && axes.y == 0) {
        if (_animator) _animator->SetBool("IsRunNormal", false);
        return;
    }
    if (_animator) _animator->SetBool("IsRunNormal", true);
    // Full speed for any deflection: the direction is all the stick gives.
    const Vector3 dir = glm::normalize(Vector3(axes.x, 0, axes.y));
    _velocity = dir * _moveSpeed;
    // At 60 frames per second 12 / 60 closes a fifth of the remaining gap. The clamp keeps a frame
    // longer than 1/12 s from turning past the target.
    transform()->SetRotation(Quat::Slerp(transform()->rotation(), Quat::LookRotation(dir),
                                         Mathf::Clamp01(_rotationSpeed * Time::deltaTime)));
}

void PlayerController::FixedUpdate() {
    if (_rb) _rb->SetVelocity(IsAction ? _velocity : Vec3::zero);
}

void PlayerController::FoundIt() {
    if (!IsAction || HaveShield) return;
    CharacterController::FoundIt();
    _velocity = Vec3::zero;
    if (GameController* game = GameController::I()) {
        // PanelInGame::Update skips its clocks while this is false, so none can run out and report
        // a win after the catch. Revive sets it again.
        game->IsPlay = false;
        game->ReportLoss();
    }
}

void PlayerController::Save() {
    const GameController* game = GameController::I();
    if (game && game->lossReported()) return;
    CharacterController::Save();
}

// Opens the cage by itself instead of through Save, which refuses while the loss counts as
// reported.
void PlayerController::Revive() {
    IsAction = true;
    if (GameController* game = GameController::I()) game->IsPlay = true;
    if (_cage) _cage->SetActive(false);
    if (_col) _col->SetTrigger(false);
    if (_animator) {
        _animator->SetEnabled(true);
        _animator->SetTrigger("Idle");
    }
    // The gain compounds: 5.5 becomes 6.325 after one revive and about 7.27 after two.
    _moveSpeed *= kReviveSpeedFactor;
    HaveShield = true;
    // An older call still pending would cut the new shield short: started 2 s earlier with 3 s to
    // run, it would end this one after 1 s.
    if (_shieldEnd) CancelInvoke(_shieldEnd);
    _shieldEnd = Invoke(
        [this] {
            HaveShield = false;
            _shieldEnd = {};
        },
        _timeProtected);
}

void PlayerController::StopAction() {
    CharacterController::StopAction();
    _velocity = Vec3::zero;
    transform()->SetEulerAngles({0, 180, 0});
    if (_animator) {
        _animator->speed = 1;
        _animator->SetBool("IsRunNormal", false);
        _animator->SetTrigger("Victory");
    }
    Feedback::Named("win");
    if (GameController* game = GameController::I(); game && game->_camera) game->_camera->MoveToWin();
}

}  // namespace Game14
