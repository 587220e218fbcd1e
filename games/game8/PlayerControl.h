// The player's character on the board: a shape button jumps it in an arc to that shape's tile on the next
// row; a safe tile holds, a wrong one breaks and the character falls.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "games/common/SceneInstance.h"

class Animator;
class RagdollControl;
class Transform;

namespace Game8 {

class Tile;
enum class TypeShape;

class PlayerControl : public SceneSingleton<PlayerControl> {
public:
    /// Seconds of flight, seconds from the press to take-off, height of the arc (world units).
    float _timeJump = 1;
    float _delayJump = 0.2f;
    float _heightJump = 2.5f;
    /// Newtons along -up on every body of the fallen figure.
    float _fallPush = 100;
    /// The landing point beyond the board.
    Transform* _posJumpWin = nullptr;
    RagdollControl* _ragdollControl = nullptr;

    /// Jumps to the tile of `shape` on the next row; false (and nothing happens) unless the board takes a
    /// press now.
    bool JumpToShape(TypeShape shape);
    void JumpTo(Tile* tile);
    /// The jump beyond the last row, then the win.
    void JumpToWin();
    /// Scream, buzz, and the figure goes limp, pushed down.
    void Fall();
    /// Back on its feet one row further on (or at the end point, which wins).
    void OnRevive();

    bool isJumping() const { return _jump.IsActive(); }
    bool isFallen() const { return _isFallen; }
    Vector3 beginPosition() const { return _beginPosition; }

protected:
    void Awake() override;

private:
    void Landed();
    void LandedAtWin();
    void StandAt(const Vector3& feet);
    void FaceCamera();

    Animator* _animator = nullptr;
    Vector3 _beginPosition{0, 0, 0};
    Tween _jump;
    /// The tile of the jump in the air (kept here so the landing's callback captures only `this`).
    Ref<Tile> _jumpTile;
    bool _isFallen = false;
};

}  // namespace Game8
