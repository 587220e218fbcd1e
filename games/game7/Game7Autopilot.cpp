// Tapping the figures as they show (good), or holes at random now and then (bad).
#include "games/game7/Game7Autopilot.h"

#include "engine/base/Random.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "games/game7/Hole.h"

namespace Game7 {

namespace {
/// A finger of its own, so a button press on another pointer is never queued behind a tap.
constexpr int kTapPointer = 3;
/// A figure higher than halfway between down and up is in sight.
constexpr float kShownY = (Hole::kFigureDownY + Hole::kFigureUpY) / 2;
}  // namespace

bool Game7Autopilot::SeeBoard() {
    if (_holes.empty() && LookupDue()) {
        // The board as it stands: every hole and the figure in it, by the names the board gives them.
        for (Hole* h : FindObjectsOfType<Hole>()) {
            Transform* figure = h->transform()->Find("Figure");
            if (figure) _holes.push_back({h->transform(), figure, figure->localPosition().y, -1});
        }
    }
    return !_holes.empty();
}

void Game7Autopilot::TapHole(const Transform* hole) {
    Camera* cam = Camera::main();
    if (!cam || !hole) return;
    const Vector3 p = cam->WorldToScreenPoint(hole->position());
    InputInjector::Get().Tap({p.x, p.y}, kTapPointer);
    ++_taps;
}

void Game7Autopilot::Play() {
    if (!SeeBoard()) return;
    const double now = Time::time;
    if (!good()) {
        if (now < _nextBlindTap) return;
        const int pick = Random::Range(0, static_cast<int>(_holes.size()));
        TapHole(_holes[static_cast<size_t>(pick)].hole.get());
        _nextBlindTap = now + Random::Range(blindGapMin, blindGapMax);
        return;
    }
    for (Seen& s : _holes) {
        if (!s.figure || !s.hole) continue;
        const float y = s.figure->localPosition().y;
        const bool rising = y > s.lastY + 1e-4f;
        const bool sinking = y < s.lastY - 1e-4f;
        const bool shown = y > kShownY;
        s.lastY = y;
        if (!shown || sinking) {
            s.tapAt = -1;
            continue;
        }
        // A figure on its way up gets one tap, a reaction time later; one already sinking is let go.
        if (s.tapAt < 0 && rising) s.tapAt = now + Random::Range(reactionMin, reactionMax);
        if (s.tapAt >= 0 && now >= s.tapAt) {
            TapHole(s.hole.get());
            s.tapAt = 1e18;  // tapped: nothing more until it has gone down
        }
    }
}

}  // namespace Game7
