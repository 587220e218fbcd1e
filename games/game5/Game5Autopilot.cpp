// Tapping to the meter: watching the needle (good), or bursts and pauses (bad).
#include "games/game5/Game5Autopilot.h"

#include "engine/base/Random.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Game5 {

namespace {
/// A finger of its own, so a button press on another pointer is never queued behind a tap.
constexpr int kTapPointer = 3;
/// The middle of the screen, over the rope: clear of every button of the start panel, of the play panel
/// and of the revive offer.
constexpr float kTapX = 0.5f;
constexpr float kTapY = 0.5f;
}  // namespace

bool Game5Autopilot::SeeMeter() {
    if (!_bar && LookupDue()) {
        if (GameObject* bar = GameObject::Find("PowerBar")) {
            _bar = bar;
            _needle = bar->GetComponent<Slider>();
            _barRect = bar->GetComponent<RectTransform>();
            if (Transform* l = bar->transform()->Find("ZoneArrowLeft"))
                _left = l->gameObject()->GetComponent<RectTransform>();
            if (Transform* r = bar->transform()->Find("ZoneArrowRight"))
                _right = r->gameObject()->GetComponent<RectTransform>();
        }
    }
    return _bar && _bar->activeInHierarchy() && _needle && _barRect && _left && _right;
}

float Game5Autopilot::OnBar(const RectTransform* marker) const {
    const Rect bar = _barRect->screenRect();
    const Rect m = marker->screenRect();
    if (bar.width <= 0) return 0;
    return Mathf::Clamp01((m.x + m.width / 2 - bar.x) / bar.width);
}

void Game5Autopilot::Tap() {
    InputInjector::Get().Tap(
        {kTapX * static_cast<float>(Screen::width), kTapY * static_cast<float>(Screen::height)}, kTapPointer);
    ++_taps;
}

void Game5Autopilot::Play() {
    if (!SeeMeter()) return;
    const double now = Time::time;
    if (good()) {
        const float low = OnBar(_left.get());
        const float high = OnBar(_right.get());
        const float aim = low + (high - low) * aimInZone;
        if (_needle->normalizedValue() >= aim || now < _nextTap) return;
        Tap();
        // A person's taps are never evenly spaced.
        _nextTap = now + Random::Range(0.9f, 1.15f) / fastestTapsPerSecond;
        return;
    }
    // Bursts of quick taps, then a rest, whatever the needle does.
    if (now >= _pauseEnds && now >= _burstEnds) {
        _burstEnds = now + Random::Range(0.5f, 1.2f);
        _pauseEnds = _burstEnds + Random::Range(1.5f, 3.0f);
    }
    if (now < _burstEnds && now >= _nextTap) {
        Tap();
        _nextTap = now + 1.0 / burstTapsPerSecond;
    }
}

}  // namespace Game5
