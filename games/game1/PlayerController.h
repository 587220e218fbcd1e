// The player's runner: steered by the on-screen stick, shot for moving under the doll's eyes, wins at the
// line.
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "games/common/SceneInstance.h"
#include "games/game1/FigureRig.h"

class Animator;
class Collider;
class Joystick;
class Rigidbody;

namespace Game1 {

class enemCtr;
class UiManager;

/// The player of the scene: the first one created.
class PlayerController : public SceneSingleton<PlayerController> {
public:
    /// The camera shot switched on at the win.
    GameObject* _camWin = nullptr;
    Rigidbody* thisRigidbody = nullptr;
    Ref<Joystick> joystick;
    /// Velocity = stick axes x moveSpeed x step length.
    float moveSpeed = 275;
    /// The player stays within x in [-maxX, maxX] and z in [-maxZ, maxZ] (world units).
    float maxX = 9.4f;
    float maxZ = 40;

    bool isMoving = false;
    /// The death sequence has started; the player may still move for its first 1.5 s.
    bool isWillDie = false;
    bool isDie = false;
    bool isWin = false;
    /// True while the level is being played.
    bool IsGameRun = false;

    Animator* _animator = nullptr;
    /// Skin, ragdoll and blood of the player's figure (taken from the object when left empty).
    FigureRig _rig;
    enemCtr* _enemCtr = nullptr;
    UiManager* _uiManager = nullptr;
    Vector3 movement{0, 0, 0};

    /// Back on its feet where the body lies, playing again.
    void Revive();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider* other) override;
    /// Takes off the field every runner standing between the win shot's lens and the player.
    void ClearWinShot();
    void OnDisable() override;

private:
    /// Moving is allowed: playing and neither won nor dying, or dying but not yet down.
    bool CanMove() const;
    void StartDeath();
    Routine DeathSequence();
    Routine WinSequence();
    Vector2 Axes() const;

    Collider* _collider = nullptr;
    ConnectionList listeners_;
};

}  // namespace Game1
