// The player's jumps, landings, fall and revive.
#include "games/game8/PlayerControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"
#include "gameplay/effects/RagdollControl.h"
#include "games/common/Feedback.h"
#include "games/game8/Board.h"
#include "games/game8/Game8Control.h"

namespace Game8 {

namespace {

/// The end pose faces back down the board, toward the camera.
const Vector3 kWinEuler{0, 180, 0};
constexpr float kTurnSeconds = 0.25f;

}  // namespace

void PlayerControl::Awake() {
    SceneSingleton::Awake();
    _animator = GetComponentInChildren<Animator>();
    // A control assigned beforehand is kept; the lookup only fills an empty field.
    if (!_ragdollControl) _ragdollControl = GetComponent<RagdollControl>();
    // The starting height is kept as the standing height for later landings and revives on tiles.
    _beginPosition = transform()->position();
}

bool PlayerControl::JumpToShape(TypeShape shape) {
    BoardControl* board = BoardControl::I();
    if (!board || !board->IsCanJump) return false;
    Tile* tile = board->GetTileJump(shape);
    if (!tile) return false;
    // Closed before the jump starts, so a second press during the take-off delay or the flight is
    // refused and cannot start another tween.
    board->IsCanJump = false;
    JumpTo(tile);
    return true;
}

void PlayerControl::JumpTo(Tile* tile) {
    // The step is answered by the press, so the clock stops here and flight time does not count
    // against the player.
    if (Game8Control* control = Game8Control::I()) control->SetCountDown(false);
    if (_animator) _animator->SetTrigger("Jump");
    Feedback::Sfx(CategorySound::Fx_Jump);
    _jumpTile = tile;
    Vector3 to = tile->transform()->position();
    to.y = _beginPosition.y;
    // From press to landing takes the delay plus the flight, 0.2 + 1 = 1.2 s with the defaults.
    // The tile is judged only in Landed, when the tween completes.
    _jump = Tw::Jump(transform(), to, _heightJump, 1, _timeJump)
                .SetDelay(_delayJump)
                .SetEase(Ease::Linear)
                .OnComplete([this] { Landed(); });
}

void PlayerControl::Landed() {
    Tile* tile = _jumpTile.get();
    // The tile may have been destroyed during the flight; then the landing counts as neither safe
    // nor lost.
    if (!tile) return;
    if (tile->IsTrue()) {
        // A safe landing starts the next step: the clock runs again from zero and the board is
        // asked for the next row.
        if (Game8Control* control = Game8Control::I()) control->SetCountDown(true);
        Feedback::Haptic(HapticTypes::LightImpact);
        if (BoardControl* board = BoardControl::I()) board->ShowNextLine(0);
        return;
    }
    Fall();
    tile->Break();
    Feedback::Sfx(CategorySound::Fx_GlassBreak);
    // Reported last, when the board already refuses jumps, the figure is limp and the tile is
    // broken.
    if (Game8Control* control = Game8Control::I()) control->ReportLoss();
}

void PlayerControl::JumpToWin() {
    if (Game8Control* control = Game8Control::I()) control->SetCountDown(false);
    Feedback::Sfx(CategorySound::Fx_Jump);
    if (_animator) _animator->SetTrigger("Jump");
    // Without an end point the figure jumps on the spot, so the landing still comes and the win
    // still follows.
    const Vector3 to = _posJumpWin ? _posJumpWin->position() : transform()->position();
    _jump = Tw::Jump(transform(), to, _heightJump, 1, _timeJump)
                .SetDelay(_delayJump)
                .SetEase(Ease::Linear)
                .OnComplete([this] { LandedAtWin(); });
}

void PlayerControl::FaceCamera() {
    if (_animator) _animator->SetTrigger("Victory");
    Tw::Rotate(transform(), kWinEuler, kTurnSeconds);
}

void PlayerControl::LandedAtWin() {
    FaceCamera();
    Flow::Win();
}

void PlayerControl::Fall() {
    if (BoardControl* board = BoardControl::I()) board->RefuseJumps();
    _isFallen = true;
    Feedback::Sfx(CategorySound::Fx_Scream);
    Feedback::Haptic(HapticTypes::Warning);
    // Switched off before the ragdoll goes live, as the animator would otherwise keep posing the
    // bones that physics now moves.
    if (_animator) _animator->SetEnabled(false);
    if (_ragdollControl) {
        _ragdollControl->ActiveRagdoll(true);
        _ragdollControl->AddForce(-_fallPush * transform()->up());
    }
}

void PlayerControl::StandAt(const Vector3& feet) {
    // A jump still in the air would go on moving the figure away from here and then run its
    // landing callback.
    _jump.Kill();
    transform()->SetPosition(feet);
    transform()->SetEulerAngles(Vec3::zero);
}

void PlayerControl::OnRevive() {
    _isFallen = false;
    if (_animator) _animator->SetEnabled(true);
    // The physics bodies are released before StandAt moves the figure, and the idle trigger
    // follows once the animator is in charge again.
    if (_ragdollControl) _ragdollControl->ActiveRagdoll(false);
    if (_animator) _animator->SetTrigger("Idle");
    BoardControl* board = BoardControl::I();
    // No tile means there is no row left to stand on (or no board); the figure is then put at the
    // end point and wins without a jump.
    Tile* tile = board ? board->GetTrueTileNextLine() : nullptr;
    if (tile) {
        Vector3 feet = tile->transform()->position();
        feet.y = _beginPosition.y;
        StandAt(feet);
        return;
    }
    StandAt(_posJumpWin ? _posJumpWin->position() : transform()->position());
    FaceCamera();
    Flow::Win();
}

}  // namespace Game8
