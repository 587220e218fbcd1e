// The player's hider: steered by the on-screen stick, caught when a seeker sees it, revived with a shield.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "games/common/SceneInstance.h"
#include "games/game14/CharacterController.h"

class Joystick;
class Rigidbody;

namespace Game14 {

class PlayerController : public SceneSingleton<PlayerController, CharacterController> {
public:
    Rigidbody* _rb = nullptr;
    /// Metres per second at any deflection of the stick.
    float _moveSpeed = 5.5f;
    /// The turn toward the stick's direction closes this fraction of the gap per second.
    float _rotationSpeed = 12;
    /// Seconds of game time a revived player cannot be caught.
    float _timeProtected = 3;
    Ref<Joystick> _joystick;

    /// Caught: the clock stops and the loss is reported.
    void FoundIt() override;
    /// The player's cage opens only through a revive, never while its loss awaits the offer.
    void Save() override;
    /// The win pose: facing the camera, cheering.
    void StopAction() override;
    /// Free again, faster, with a shield for `_timeProtected` seconds.
    void Revive();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    /// Metres per second the body is given at the next physics step.
    Vector3 _velocity{0, 0, 0};
    ConnectionList _reviveListener;
    InvokeHandle _shieldEnd;
};

}  // namespace Game14
