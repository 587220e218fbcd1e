// Moving the play camera between its poses.
#include "games/game13/RunCamera.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "games/game13/FinalRoad.h"

#include <algorithm>

namespace Game13 {

void RunCamera::LateUpdate() {
    if (!target) return;
    const Vector3& offset = atHome ? homeOffset : followOffset;
    const Vector3& lookAt = atHome ? homeLookOffset : lookOffset;
    Vector3 position = target->position() + offset;
    Vector3 look = target->position() + lookAt;
    // The crowd's centre may rise with a jump: the camera keeps to the road.
    position.y = offset.y;
    look.y = lookAt.y;
    if (const FinalRoad* road = FinalRoad::I()) {
        if (road->endCam) {
            position = endPosition;
            look = endLookAt;
        } else if (road->fightCam) {
            position = fightPosition;
            look = fightLookAt;
        }
    }
    Transform& me = *transform();
    if (!_placed) {
        _placed = true;
        me.SetPosition(position);
        _look = look;
    }
    const float t = std::clamp(speedFollow * Time::deltaTime, 0.0f, 1.0f);
    me.SetPosition(Vec3::Lerp(me.position(), position, t));
    _look = Vec3::Lerp(_look, look, t);
    me.LookAt(_look);
}

}  // namespace Game13
