// The candy game's camera: the opening flight over the room, the zoom onto the chosen case, and the win
// and lose shots.
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "games/common/SceneInstance.h"

#include <functional>

class GameObject;
class MyPath;
class Transform;

namespace Game3 {

/// Sits on the camera object it moves (one per scene). Poses are transforms of the scene.
class CameraControl : public SceneSingleton<CameraControl> {
public:
    /// A second camera, drawn over the main one, for the lose shot.
    GameObject* _camLose = nullptr;
    Transform* _posCamAfterPath = nullptr;
    Transform* _posCamChooseCase = nullptr;
    Transform* _posCamWin = nullptr;
    Transform* _posCamLose = nullptr;
    /// The opening flight's points, in order.
    MyPath* _pathCam = nullptr;
    /// Height above a case when zoomed in, world units.
    float _disLook = 4;

    /// From the path's first point (looking along +z) through the others in `time` seconds at an even
    /// speed, then to the after-path pose in `time2`, then toward the case-choice pose in `time2`; calls
    /// `callBack` as the last move starts.
    void StartCamPath(float time, float time2, std::function<void()> callBack);
    /// To `pos` + `_disLook` up in `time` seconds, keeping the camera's turn; then `callBack`. A flight
    /// still running ends at its last pose first.
    void ZoomToPos(const Vector3& pos, float time, std::function<void()> callBack);
    void MoveToCamWin(float time);
    /// Switches the lose camera on where the main camera is and takes it to the lose pose.
    void MoveToCamLose(float time);
    void DisableCamLose();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void MoveTo(Transform* target, const Transform* pose, float time);
    ConnectionList listeners_;
};

}  // namespace Game3
