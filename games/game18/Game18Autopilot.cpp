// Walking the lane and jumping the rope from its angle.
#include "games/game18/Game18Autopilot.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "games/game18/Game18Def.h"

#include <cmath>

namespace Game18 {

namespace {
/// A finger of its own, held in the middle of the screen: above the booster tiles and below the clock.
constexpr int kFinger = 3;
constexpr float kFingerX = 0.5f;
constexpr float kFingerY = 0.45f;
}  // namespace

bool Game18Autopilot::Look() {
    if ((!_bar || !_player || !_clock) && LookupDue()) {
        if (!_bar) _bar = GameObject::Find("RopeBar");
        if (!_player) _player = GameObject::FindWithTag("Player");
        if (!_clock) _clock = GameObject::Find("Clock");
    }
    return _bar && _player && _clock;
}

void Game18Autopilot::Play() {
    InputInjector& input = InputInjector::Get();
    const Vector2 at{kFingerX * static_cast<float>(Screen::width),
                     kFingerY * static_cast<float>(Screen::height)};
    if (!Look() || !_clock->activeInHierarchy()) {
        // The play screen is gone (a fall, a win, the revive offer): the finger comes off the glass.
        if (_holding) input.Release(kFinger);
        _holding = false;
        return;
    }
    if (!_holding && input.idle()) {
        input.PointerDown(at, kFinger);
        _holding = true;
    }
    if (!good()) return;
    // The rope's angle about the axis between the turners' hands: 0 at its lowest point.
    const RopeDef& r = Game18Def::Current().rope;
    const Vector3 bar = _bar->transform()->position();
    const float angle = std::atan2(r.z - bar.z, r.axisY - bar.y);
    float phase = angle / (2 * Mathf::PI);
    if (phase < 0) phase += 1;
    if (phase < _lastPhase) _jumpedThisPass = false;  // a new turn began at the bottom
    _lastPhase = phase;
    const float toBottom = (1 - phase) * r.period;
    const float z = _player->transform()->position().z;
    const bool near = z >= r.z - r.zoneHalf - watchMargin && z <= r.z + r.zoneHalf + watchMargin;
    if (near && !_jumpedThisPass && toBottom <= jumpLead) {
        _jumpedThisPass = true;
        // Lift the walking finger, tap, and put it down again.
        input.Release(kFinger);
        input.Tap(at, kFinger);
        input.PointerDown(at, kFinger);
        ++_jumps;
    }
}

}  // namespace Game18
