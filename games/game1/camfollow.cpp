// Following the player.
#include "games/game1/camfollow.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Game1 {

void camfollow::Start() {
    if (!playercont) playercont = playercContainer;
    // The framing is whatever distance the camera and player have at this moment, so both must be
    // in place before Start.
    if (playercont) offset = transform()->position() - playercont->position();
}

void camfollow::Update() {
    if (!playercont) return;
    const Vector3 wanted = playercont->position() + offset;
    // At speed 6 and a 1/60 s frame, a tenth of the gap closes; the clamp prevents overshooting on
    // long frames.
    transform()->SetPosition(
        Vec3::Lerp(transform()->position(), wanted, Mathf::Clamp01(speed * Time::deltaTime)));
    if (_isLookAtTarget) transform()->LookAt(playercont->position() + Vec3::up);
}

void camfollow::ActiveLookAtTarget() {
    _isLookAtTarget = true;
    offset.y -= 1;
}

}  // namespace Game1
