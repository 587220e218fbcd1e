// The throw input: a finger that goes down on the ball and lifts elsewhere throws along the drag.
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"

class Camera;

namespace Game4 {

class InputThrowBall : public Component {
public:
    Camera* mainCamera = nullptr;
    /// World point of the ball.
    Vector3 ballPos{0, 0, 0};
    /// Radius of the area over the ball that takes the finger, as a share of the screen's width.
    float regionRadius = 0.12f;
    GameObject* tutorial = nullptr;
    /// The finger is over the ball: a release there throws nothing.
    bool ignore = false;
    /// The drag (finger - ball on screen, pixels) and the ball's depth from the camera.
    Event<Vector3> onThrowEvent;

    /// The area goes over the ball where the camera now shows it; the hint shows.
    void SetupBallRegion();
    void Hide();
    bool shown() const { return _shown; }
    /// Screen centre of the area (pixels) and its depth.
    Vector3 region() const { return _region; }

    void OnPoiterDown();
    void OnPoiterUp(Vector2 finger);
    void OnPointerEnter() { ignore = true; }
    void OnPointerExit() { ignore = false; }

protected:
    void Update() override;

private:
    bool Over(Vector2 finger) const;

    bool _shown = false;
    bool _down = false;
    Vector3 _region{0, 0, 0};
};

}  // namespace Game4
