// The spin, with its speed drawn from a generator seeded per object.
#include "gameplay/behaviours/AutoRotate.h"

#include "engine/core/Clock.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <random>

void AutoRotate::Start() {
    // Seeded by the instance id and the clock's millisecond, from a generator of its own: props differ
    // from each other without disturbing the game's seeded draws.
    std::mt19937 rng(static_cast<uint32_t>(GetInstanceID() + Clock::Millisecond()));
    const float lo = std::min(_randomSpeedAdd.x, _randomSpeedAdd.y);
    const float hi = std::max(_randomSpeedAdd.x, _randomSpeedAdd.y);
    _speed = _speedRotate + std::uniform_real_distribution<float>(lo, std::nextafter(hi, hi + 1))(rng);
}

void AutoRotate::Update() {
    transform()->Rotate(_dirRotate * (_speed * Time::deltaTime), _space);
}
