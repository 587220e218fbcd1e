// The area over the ball and the finger's press, moves and release on it.
#include "games/game4/InputThrowBall.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace Game4 {

// Turns a drag that begins on the ball into a throw event. SetupBallRegion projects the ball to
// the screen once and opens the input, Update then tracks one press until its release, and Hide
// closes it. The region stays where it was projected until the next setup.
void InputThrowBall::SetupBallRegion() {
    if (!mainCamera) mainCamera = Camera::main();
    if (!mainCamera) return;
    _region = mainCamera->WorldToScreenPoint(ballPos);
    _shown = true;
    _down = false;
    ignore = false;
    if (tutorial) tutorial->SetActive(true);
}

void InputThrowBall::Hide() {
    _shown = false;
    _down = false;
    if (tutorial) tutorial->SetActive(false);
}

bool InputThrowBall::Over(Vector2 finger) const {
    // A share of the width, used in both axes, keeps the area a circle: 0.12 of 1080 pixels is a
    // radius of 129.6.
    const float r = regionRadius * static_cast<float>(Screen::width);
    return glm::length(finger - Vector2{_region.x, _region.y}) <= r;
}

void InputThrowBall::OnPoiterDown() {
    _down = true;
    if (tutorial) tutorial->SetActive(false);
}

void InputThrowBall::OnPoiterUp(Vector2 finger) {
    _down = false;
    if (ignore) return;
    // With the ball at (540, 600), a release at (500, 900) sends (-40, 300) plus the depth.
    onThrowEvent.Invoke(Vector3{finger.x - _region.x, finger.y - _region.y, _region.z});
}

void InputThrowBall::Update() {
    if (!_shown) return;
    const Vector2 finger = Input::mousePosition();
    if (!_down) {
        if (Input::GetMouseButtonDown(0) && Over(finger)) {
            OnPoiterDown();
            OnPointerEnter();
        }
        return;
    }
    const bool over = Over(finger);
    // Settled before the release below, so that ignore reflects where the finger is in the frame
    // it lifts.
    if (over != ignore) over ? OnPointerEnter() : OnPointerExit();
    if (Input::GetMouseButtonUp(0)) OnPoiterUp(finger);
}

}  // namespace Game4
