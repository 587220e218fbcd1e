// Throwing by drags from the ball.
#include "games/game4/Game4Autopilot.h"

#include "engine/base/Random.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "games/game4/Ball.h"

namespace Game4 {

namespace {
constexpr int kThrowPointer = 3;
}

void Game4Autopilot::Play() {
    GameObject* hint = GameObject::Find("ThrowHint");
    if (!hint || !hint->activeInHierarchy()) {
        _hintSince = -1;
        return;
    }
    const double now = Time::time;
    if (_hintSince < 0) _hintSince = now;
    if (now - _hintSince < thinkSeconds) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    // The waiting ball: of the player's balls on screen, the one nearest the throw line (thrown ones lie
    // further out). Looked over in place, without a list, so a look allocates nothing (the visit holds one
    // reference, which fits inside the function object).
    struct Look {
        Camera* cam;
        const Ball* waiting = nullptr;
    } look{cam};
    detail::ForEachLoadedComponent(
        [&look](Component* c) {
            const Ball* b = dynamic_cast<const Ball*>(c);
            if (!b || b->isEnemy) return true;
            const Vector3 p = look.cam->WorldToScreenPoint(b->transform()->position());
            const bool onScreen = p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(Screen::width) &&
                                  p.y <= static_cast<float>(Screen::height);
            if (onScreen && (!look.waiting || b->transform()->position().z < look.waiting->transform()->position().z))
                look.waiting = b;
            return true;
        },
        false);
    const Ball* waiting = look.waiting;
    GameObject* hole = GameObject::Find("Hole");
    if (!waiting || !hole) return;
    const Vector3 ball = cam->WorldToScreenPoint(waiting->transform()->position());
    const Vector3 target = cam->WorldToScreenPoint(hole->transform()->position());
    const float length =
        dragPixels * (good() ? 1.0f : badShare) * (1 + Random::Range(-lengthSpread, lengthSpread));
    // Sideways as far as the hole is from the ball on screen, scaled to the drag (a straight line to it).
    const float lean = (target.x - ball.x) * length / std::max(target.y - ball.y, 1.0f);
    const Vector2 from{ball.x, ball.y};
    const Vector2 to{ball.x + lean + Random::Range(-sideSpread, sideSpread), ball.y + length};
    InputInjector::Get().Drag(from, to, dragSeconds, kThrowPointer);
    ++_throws;
    _hintSince = now + 1e9;  // one drag per hint
}

}  // namespace Game4
