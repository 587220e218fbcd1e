// The camera's follow.
#include "games/game9/CameraControl.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Game9 {

// Holds the camera at the offset it had from the target when StartFollow ran, closing part of the
// gap in each LateUpdate until StopFollow clears the flag.
void CameraControl::StartFollow() {
    if (!_target) return;
    _offset = transform()->position() - _target->position();
    _isFollow = true;
}

void CameraControl::LateUpdate() {
    if (!_isFollow || !_target) return;
    transform()->SetPosition(Vec3::Lerp(transform()->position(), _target->position() + _offset,
                                        Mathf::Clamp01(Time::deltaTime * _speedFollow)));
}

}  // namespace Game9
