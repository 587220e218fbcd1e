// The walker on the plank: walks by itself, drifts off balance at random, answers taps on either half of
// the screen, falls into the river past either limit and walks off the far end to win.
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "games/common/SceneInstance.h"

class Animator;
class GameObject;
class RagdollControl;

namespace Game10 {

class PanelInGame;

class PlayerControl : public SceneSingleton<PlayerControl> {
public:
    /// World units per second along the plank (+z).
    float _speedMove = 1;
    /// Balance changed per second of a tap's frame (a tap is one frame of it).
    float _speedChangeDirTap = 4;
    /// Balance drifted per second toward the drift side.
    float _speedChangeDirRandom = 0.12f;
    /// Seconds between two draws of the drift side.
    float _timeRandomChangeDir = 1;
    /// World z where balancing starts (x) and the finish (y).
    Vector2 _rangleBridge{1, 21};
    Animator* _animator = nullptr;
    RagdollControl* _ragdollControl = nullptr;
    /// The splashes on the right and the left of the plank.
    GameObject* _fxSplash_R = nullptr;
    GameObject* _fxSplash_L = nullptr;
    PanelInGame* _panel = nullptr;

    bool _isActive = false;
    /// 0..1, 0.5 upright; above leans to the right-hand fall.
    float _currentVal = 0.5f;
    /// +1 or -1.
    int _dirRandom = 1;

    /// Each revive multiplies the tap strength by this.
    float _reviveTapFactor = 1.2f;
    /// The fall and the win walk (see SequenceDef).
    float _fallMoveDelay = 0.5f;
    float _fallMoveSeconds = 1;
    float _fallLossDelay = 1;
    float _fallSplashDelay = 1.9f;
    Vector2 _fallOffset{1.5f, -3};
    float _winWalkDistance = 1;
    float _winWalkSeconds = 1;
    float _winTurnSeconds = 0.5f;

    /// Walking and balancing from upright; the drift starts and the camera follows.
    void SetActive();
    /// Speed x (1 + percent).
    void SpeedUp(float percent);
    /// The revive offer's handler: stronger taps, back upright on the plank where it fell.
    void OnRevive();
    void Fall();
    void Win();

    /// Drift sides drawn so far (one draw per interval while one drift sequence runs).
    int driftDraws() const { return _driftDraws; }
    bool fallen() const { return _fallen; }
    /// The fall was to the right-hand side.
    bool fellRight() const { return _fellRight; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine DriftSequence();
    /// A new press this frame, and whether it was on the right half of the screen.
    static bool NewPress(bool& right);
    void PlaySplash(bool right);

    RoutineHandle _drift;
    Tween _fallMove;
    Tween _fallLoss;
    Tween _fallSplash;
    Tween _winWalk;
    int _driftDraws = 0;
    bool _fallen = false;
    bool _fellRight = false;
    Connection _revive;
};

}  // namespace Game10
