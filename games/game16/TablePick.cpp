// Picking by a ray from the camera.
#include "games/game16/TablePick.h"

#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

namespace Game16 {

Transform* PickUnderNewTouch(uint32_t layerMask) {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        // A finger that is held or moving is skipped, so one touch picks at most once.
        if (t.phase != TouchPhase::Began) continue;
        Vector3 origin, direction;
        cam->ScreenPointToRay(t.position, origin, direction);
        RaycastHit hit;
        // The first new touch that hits something on the mask wins; a miss moves on to the next
        // finger.
        if (Physics::Raycast(origin, direction, hit, Physics::kInfinity, layerMask)) return hit.transform;
    }
    return nullptr;
}

}  // namespace Game16
