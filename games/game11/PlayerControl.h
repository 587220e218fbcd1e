// The climber: hangs on the wall, leaps up on a downward swipe, drives its blade in on a tap while in the
// air (it holds on wall, not on stone), falls, and somersaults onto the top at the checkpoint.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "games/common/SceneInstance.h"

class Animator;
class Collider;
class GameObject;

namespace Game11 {

class PanelInGame;
class StickTarget;

class PlayerControl : public SceneSingleton<PlayerControl> {
public:
    /// Swipe-to-height factors (see Leap).
    float _speedSwipePos = 0.3f;
    float _speedSwipeTime = 0.2f;
    /// World units per second rising, and falling.
    float _speedFlyUp = 8;
    float _speedFlyDown = 4.5f;
    /// Height of one 100-metre step, and the most one leap rises.
    float _disPer100m = 3;
    /// Depth (world z) on the wall (x) and away from it (y).
    Vector2 _posClimbFly{-0.45f, -0.9f};
    StickTarget* _stickTarget = nullptr;
    GameObject* _stickRender = nullptr;
    Animator* _animator = nullptr;
    PanelInGame* _panel = nullptr;

    bool _isActive = false;
    bool _isFlyUp = false;
    bool _isFlyDown = false;
    /// A failed stab holds the fall while the character pulls back from the stone.
    bool _isStopFly = false;
    bool _isFall = false;
    bool _isStartCheckSwipe = false;
    /// Screen position (pixels) and time (s) of the last press while hanging.
    Vector2 _posTouchOld{0, 0};
    double _timeTouchOld = 0;

    void SetActive(bool b) { _isActive = b; }
    /// Rising or falling.
    bool IsFly() const { return _isFlyUp || _isFlyDown; }
    /// Leaps up by `val` (capped to one step) after a short wait; the marker comes on at once.
    void Fly(float val);
    /// Control off, away from the wall and falling for good.
    void Fall();
    /// The checkpoint: the somersault onto the top, then the win.
    void RollToWin();
    /// Back hanging where it last held on, nothing of a leap or a fall left; control on.
    void ReviveAtHang();

    /// The leap of a swipe: frame time x (swipe y in reference pixels, up positive) x -pos x time /
    /// seconds; 0 for a swipe that took no time or any value that is not finite.
    static float Leap(float dt, float swipeY, float seconds, float pos, float time);
    /// Where the character last hung (its start, or the last stab that held).
    const Vector3& lastHang() const { return _lastHang; }

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;

private:
    void Stab();
    void Hang();

    Vector3 _lastHang{0, 0, 0};
};

}  // namespace Game11
