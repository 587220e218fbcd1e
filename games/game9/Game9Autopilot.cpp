// Steering along the pointer arrow, or into a corner.
#include "games/game9/Game9Autopilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "games/game9/Game9Scene.h"

#include <string>

namespace Game9 {

void Game9Autopilot::Play() {
    if (!FindJoystick()) {
        ReleaseStick();
        return;
    }
    if (!good()) {
        Steer({-1, -1});
        return;
    }
    if (!_arrow && LookupDue()) {
        static const std::string kArrow = kArrowName;
        if (GameObject* a = GameObject::Find(kArrow)) _arrow = a->transform();
    }
    // The arrow shows only while an opponent is left and the character may move.
    if (!_arrow || !_arrow->gameObject()->activeInHierarchy()) {
        if (!_arrow) Steer({0, 1});  // the first steps, before the arrow has been seen
        return;
    }
    const Vector3 f = _arrow->forward();
    const Vector2 axes{f.x, f.z};
    const float length = glm::length(axes);
    if (length > 1e-3f) Steer(axes / length);
}

}  // namespace Game9
