// Camera moves of the candy game.
#include "games/game3/CameraControl.h"

#include "core/GamePlayControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"
#include "gameplay/behaviours/MyPath.h"

namespace Game3 {

void CameraControl::OnEnable() {
    // The lose camera stays switched on after a loss until something hides it, so a revive has to
    // do it here. The lambda holds `this`, and OnDisable drops the connection again.
    listeners_ += GamePlayControl::OnRevive.Connect([this] { DisableCamLose(); });
}

void CameraControl::OnDisable() {
    listeners_.DisconnectAll();
}

void CameraControl::MoveTo(Transform* target, const Transform* pose, float time) {
    if (!target || !pose) return;
    Tw::Move(target, pose->position(), time);
    Tw::Rotate(target, pose->rotation(), time);
}

void CameraControl::StartCamPath(float time, float time2, std::function<void()> callBack) {
    Transform* t = transform();
    std::vector<Vector3> points = _pathCam ? _pathCam->GetPaths() : std::vector<Vector3>{};
    // Stops earlier moves where they are, so they don't pull against the jump to the path's start.
    Tw::Kill(t);
    Sequence s = Tw::NewSequence();
    if (!points.empty()) {
        t->SetPosition(points.front());
        t->SetRotation(Quat::identity);
        points.erase(points.begin());
        // The first point was the jump above and is erased, so the path covers only the points
        // after it; a path of one point gives the jump and no flight.
        if (!points.empty()) s.Append(Tw::Path(t, std::move(points), time).SetEase(Ease::Linear));
    }
    if (_posCamAfterPath) {
        s.Append(Tw::Move(t, _posCamAfterPath->position(), time2));
        s.Join(Tw::Rotate(t, _posCamAfterPath->rotation(), time2));
    }
    // The last move is started from here and not appended, so `callBack` runs without waiting
    // `time2` for it.
    s.AppendCallback([this, time2, callBack = std::move(callBack)] {
        MoveTo(transform(), _posCamChooseCase, time2);
        if (callBack) callBack();
    });
    // Ties the whole sequence to the transform, so that a later Tw::Kill on it finds the flight.
    s.SetTarget(t);
}

void CameraControl::ZoomToPos(const Vector3& pos, float time, std::function<void()> callBack) {
    Transform* t = transform();
    // Only the position is moved below; a turn cut off halfway would stay in the zoomed view, so
    // running moves are completed, not just stopped.
    Tw::Kill(t, true);
    Tw::Move(t, pos + Vec3::up * _disLook, time).OnComplete(std::move(callBack));
}

void CameraControl::MoveToCamWin(float time) {
    Tw::Kill(transform());
    MoveTo(transform(), _posCamWin, time);
}

void CameraControl::MoveToCamLose(float time) {
    if (!_camLose) return;
    Transform* lose = _camLose->transform();
    // Starting from the main camera's pose, set before the switch-on, keeps the picture from
    // jumping.
    lose->SetPosition(transform()->position());
    lose->SetRotation(transform()->rotation());
    _camLose->SetActive(true);
    // A revive only hides this camera, so a move left from an earlier loss could still be running
    // on it.
    Tw::Kill(lose);
    MoveTo(lose, _posCamLose, time);
}

void CameraControl::DisableCamLose() {
    if (_camLose) _camLose->SetActive(false);
}

}  // namespace Game3
