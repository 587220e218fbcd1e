// Tapping the holes.
#include "games/game7/PlayerControl.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"
#include "games/common/Feedback.h"
#include "games/game7/Game7Control.h"
#include "games/game7/HammerControl.h"
#include "games/game7/Hole.h"

namespace Game7 {

namespace {
// World units from the camera. A hole farther away than this is not reached by a tap's ray.
constexpr float kRayLength = 100;
}

void PlayerControl::Awake() {
    SceneSingleton::Awake();
    if (!_camera) _camera = Camera::main();
}

// The press counts only in the frame the button goes down, so holding a finger on the board
// strikes once.
void PlayerControl::Update() {
    if (!_isActive || !Input::GetMouseButtonDown(0)) return;
    // A tap on a button is the button's.
    if (EventSystem* events = EventSystem::current(); events && events->IsPointerOverUI()) return;
    TapAt(Input::mousePosition());
}

// The camera is looked up again here because none may have existed at Awake. Closed doors end the
// tap before the hammer moves or a hit is counted.
void PlayerControl::TapAt(Vector2 screenPoint) {
    if (!_camera) _camera = Camera::main();
    if (!_camera) return;
    Vector3 origin, direction;
    _camera->ScreenPointToRay(screenPoint, origin, direction);
    RaycastHit hit;
    if (!Physics::Raycast(origin, direction, hit, kRayLength, _layerSelect) || !hit.collider) return;
    Hole* hole = hit.collider->GetComponent<Hole>();
    if (!hole || !hole->IsOpen()) return;
    if (_hammerControl) {
        // The hammer is moved before its Hit so that it strikes at this hole: one at (1, 0, 0)
        // puts it at (1.9, 1.2, -0.2).
        _hammerControl->transform()->SetPosition(hole->transform()->position() + _hammerOffset);
        _hammerControl->Hit();
    }
    hole->Hit();
    if (Game7Control* control = Game7Control::I()) control->HitOne();
    Feedback::Haptic(HapticTypes::LightImpact);
}

}  // namespace Game7
