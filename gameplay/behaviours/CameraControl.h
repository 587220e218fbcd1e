// The shared follow camera of the mini-games that have no camera class of their own, with its win shot.
#pragma once

#include "core/Singleton.h"
#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

class Transform;

/// Sits on the camera object it moves. Without a target it does nothing. A target moved by the game
/// is followed every frame; a physics target every physics step, so the camera moves in step with it.
class CameraControl : public Singleton<CameraControl> {
public:
    CameraControl() { m_IsNeedDestroy = true; }

    Ref<Transform> _target;
    /// World units from the target to the wanted camera position.
    Vector3 _offset{0, 6, -9};
    /// Euler angles (degrees) the camera turns toward while following; the yaw is set from the target's side.
    Vector3 _wantedRotation{25, 0, 0};
    /// Fraction of the gap closed per second (frame time × speed, at most all of it).
    float _speedFollow = 4;
    float _speedFollowPhysic = 4;
    /// Follow: fraction of the turn per second; orbit: degrees per second.
    float _speedRotate = 2;
    /// Keep the camera's starting x / y instead of following it.
    bool _isKeepPosX = false;
    bool _isKeepPosY = false;
    /// The win shot: position (its z is replaced by the camera's own) and Euler angles.
    Vector3 _posGameWin{0, 3, -5};
    Vector3 _rotGameWin{15, 0, 0};
    bool _isActiveFollow = false;
    bool _isRotateAround = false;
    bool _isLookInTarget = false;
    bool _isPhysicTarget = false;
    /// The camera's x and y when it first runs.
    float _initPosX = 0;
    float _initPosY = 0;

    void SetTarget(Transform* target, bool isPhysicTarget = false, bool isLookInTarget = false);
    void ActiveFollow(bool b) { _isActiveFollow = b; }
    void ActiveRotateAround(bool b) { _isRotateAround = b; }
    void SetSpeedFollow(float val) { _speedFollow = val; }

    /// Moves to `_posGameWin` + world forward × the camera's current z, turning to `_rotGameWin`, over
    /// `time` seconds.
    void MoveToPosGameWin(float time);
    /// The same move, facing `posLook` on every step of it.
    void MoveToPosGameWin(const Vector3& posLook, float time);
    /// Turns to face the target (its position now) over `time` seconds.
    void LookAtTarget(Transform* target, float time);
    void LookAtTarget(const Vector3& point, float time);

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    Vector3 WinPosition() const;
};
