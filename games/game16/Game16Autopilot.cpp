// Throwing on the arrow's swing: just past level (good) or high (bad).
#include "games/game16/Game16Autopilot.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "games/game16/Game16Def.h"

#include <cmath>

namespace Game16 {

namespace {
/// A finger of its own, so a button press on another pointer is never queued behind a tap.
constexpr int kTapPointer = 3;
/// The throw button, low in the middle of the screen.
constexpr float kThrowX = 0.5f;
constexpr float kThrowY = 0.14f;
/// Logic frames from the tap's injection to the click (down next frame, up the frame after).
constexpr float kTapFrames = 2;

float Wrapped(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}
}  // namespace

void Game16Autopilot::Play() {
    if (!IsShown("ThrowInput")) {
        _pivot = nullptr;
        _haveLast = false;
        return;
    }
    if (!_pivot || !_pivot->activeInHierarchy()) {
        _haveLast = false;
        GameObject* p = GameObject::Find("ArrowPivot");
        _pivot = p;
        if (!p) return;
    }
    const float angle = Wrapped(_pivot->transform()->localEulerAngles().z);
    const float step = _haveLast ? angle - _lastAngle : 0;
    _lastAngle = angle;
    const bool had = _haveLast;
    _haveLast = true;
    if (!had || Time::time < _nextTap) return;
    const StoneDef& s = Game16Def::Current().stone;
    const float ahead = angle + step * kTapFrames;
    const bool tap = good() ? (ahead >= 0.3f * s.correctAngle && ahead <= 0.7f * s.correctAngle)
                            : (ahead >= s.maxAngle - 6);
    if (!tap) return;
    InputInjector::Get().Tap({kThrowX * static_cast<float>(Screen::width), kThrowY * static_cast<float>(Screen::height)},
                             kTapPointer);
    ++_throws;
    _nextTap = Time::time + tapGap;
}

}  // namespace Game16
