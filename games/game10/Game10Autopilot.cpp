// Tapping to the meter: toward upright (good), or away from it (bad).
#include "games/game10/Game10Autopilot.h"

#include "engine/base/Random.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "games/game10/Game10Def.h"

#include <cmath>

namespace Game10 {

namespace {
/// A finger of its own, so a button press on another pointer is never queued behind a tap.
constexpr int kTapPointer = 3;
/// Low on each half of the screen, over the tap hints: below the revive offer's card and buttons and
/// clear of the booster button.
constexpr float kTapLeftX = 0.23f;
constexpr float kTapRightX = 0.77f;
constexpr float kTapY = 0.12f;
}  // namespace

bool Game10Autopilot::ReadNeedle(float& balance) {
    if (!_needle && LookupDue()) {
        if (GameObject* meter = GameObject::Find("BalanceMeter"))
            if (Transform* n = meter->transform()->Find("Needle")) _needle = n->gameObject();
    }
    if (!_needle || !_needle->activeInHierarchy()) return false;
    // The needle's own up, in the screen's plane: its angle from straight up, anticlockwise positive.
    const Vector3 up = _needle->transform()->up();
    const float angle = std::atan2(-up.x, up.y) * Mathf::Rad2Deg;
    const Vector2 range = Game10Def::Current().meter.rangePoint;
    if (range.y == range.x) return false;
    balance = (angle - range.x) / (range.y - range.x);
    return true;
}

void Game10Autopilot::Tap(bool right) {
    InputInjector::Get().Tap({(right ? kTapRightX : kTapLeftX) * static_cast<float>(Screen::width),
                              kTapY * static_cast<float>(Screen::height)},
                             kTapPointer);
    ++_taps;
}

void Game10Autopilot::Play() {
    float balance = 0.5f;
    if (!ReadNeedle(balance)) return;
    const double now = Time::time;
    if (now < _nextTap) return;
    if (good()) {
        if (std::abs(balance - 0.5f) < deadBand) return;
        Tap(balance < 0.5f);
        // A person's taps are never evenly spaced.
        _nextTap = now + Random::Range(0.9f, 1.15f) / fastestTapsPerSecond;
        return;
    }
    // The side the needle already leans to.
    Tap(balance >= 0.5f);
    _nextTap = now + 1.0 / badTapsPerSecond;
}

}  // namespace Game10
