// The cloud's drift.
#include "games/game9/CloudMove.h"

#include "engine/base/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Game9 {

// Drifts a cloud along its own rotated axes at a speed drawn once in Start; the wrap tests only
// world x against the upper bound.
void CloudMove::Start() {
    _speed = Random::Range(_speedRange.x, _speedRange.y);
}

void CloudMove::Update() {
    Transform* t = transform();
    Vector3 p = t->position() + t->rotation() * (_dir * (_speed * Time::deltaTime));
    if (p.x > _clampRange.y) p.x = _clampRange.x;
    t->SetPosition(p);
}

}  // namespace Game9
