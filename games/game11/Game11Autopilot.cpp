// Swiping and stabbing from the marker on the screen.
#include "games/game11/Game11Autopilot.h"

#include "engine/base/Random.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"

namespace Game11 {

namespace {
/// A finger of its own, so a button press on another pointer is never queued behind a swipe.
constexpr int kPointer = 3;
/// Where the swipe starts, as shares of the screen: above the middle, clear of every button of the play
/// screen and of the revive offer's buttons (the offer only shows after the finger is up).
constexpr float kSwipeX = 0.5f;
constexpr float kSwipeY = 0.62f;
/// Screen pixels the climber must rise to count as having risen.
constexpr float kRiseSlack = 2;
/// World height at which the climber stands on the ground.
constexpr float kGround = 0.01f;
}  // namespace

bool Game11Autopilot::See() {
    if ((!_climber || !_markerVisual || !_clock) && LookupDue()) {
        if (!_clock) _clock = GameObject::Find("ClockBack");
        _climber = GameObject::FindWithTag("Player");
        if (GameObject* c = _climber.get())
            if (Transform* m = c->transform()->Find("StickTarget")) {
                if (Transform* v = m->Find("MarkerVisual")) {
                    _markerVisual = v->gameObject();
                    if (Transform* o = v->Find("MarkerO")) _markerO = o->gameObject();
                }
            }
    }
    // The clock on the screen says the level is in play: once it leaves, the level is decided and the
    // screen belongs to the end or the revive offer.
    return _climber && _markerVisual && _markerO && _clock && _clock->activeInHierarchy() && Camera::main();
}

float Game11Autopilot::ScreenY() const {
    return Camera::main()->WorldToScreenPoint(_climber->transform()->position()).y;
}

void Game11Autopilot::Play() {
    if (!See()) return;
    InputInjector& input = InputInjector::Get();
    const double now = Time::time;
    const float y = ScreenY();
    const bool markerShown = _markerVisual->activeInHierarchy();
    if (!markerShown) {
        // Hanging: a leap when the finger is free and the pause is over.
        _inAir = false;
        // On the ground the level is lost: nothing to leap from.
        const bool grounded = _climber->transform()->position().y <= kGround;
        if (grounded || !input.idle() || now < _restUntil) {
            _lastY = y;
            return;
        }
        const float h = static_cast<float>(Screen::height);
        const float w = static_cast<float>(Screen::width);
        input.Swipe({kSwipeX * w, kSwipeY * h}, {0, -swipeShare * h}, swipeSeconds, kPointer);
        ++_swipes;
        _restUntil = now + swipeSeconds + restSeconds * Random::Range(0.8f, 1.3f);
        _lastY = y;
        return;
    }
    if (!_inAir) {
        _inAir = true;
        _rose = false;
        _tapped = false;
        _leapStartY = y;
    }
    if (y > _leapStartY + kRiseSlack) _rose = true;
    const bool atTopOrFalling = _rose && y <= _lastY;
    _lastY = y;
    if (!good() || !input.idle()) return;
    if (atTopOrFalling && _markerO->activeInHierarchy()) {
        input.Tap({kSwipeX * static_cast<float>(Screen::width), kSwipeY * static_cast<float>(Screen::height)},
                  kPointer);
        ++_stabs;
    }
}

}  // namespace Game11
