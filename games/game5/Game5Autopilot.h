// The rope game played by taps alone, from the power meter on the screen.
#pragma once

#include "engine/core/Object.h"
#include "games/common/Autopilot.h"

class GameObject;
class RectTransform;
class Slider;

namespace Game5 {

/// Sees only what a player sees: the meter's needle and the two arrows that mark its zone. Good taps
/// whenever the needle sinks below the middle of the zone, never faster than a quick finger; bad taps in
/// bursts and pauses without looking, so the needle is mostly out of the zone.
class Game5Autopilot : public Autopilot {
public:
    /// Fastest tapping, taps a second (good), and the rate of a burst (bad).
    float fastestTapsPerSecond = 7;
    float burstTapsPerSecond = 9;
    /// Where in the zone the good pilot keeps the needle (0 its left arrow, 1 its right one).
    float aimInZone = 0.45f;

    /// Taps sent so far.
    int taps() const { return _taps; }

protected:
    void Play() override;

private:
    bool SeeMeter();
    /// Fraction 0..1 of the bar under a marker, from their places on screen.
    float OnBar(const RectTransform* marker) const;
    void Tap();

    Ref<GameObject> _bar;
    Ref<Slider> _needle;
    Ref<RectTransform> _barRect;
    Ref<RectTransform> _left;
    Ref<RectTransform> _right;
    double _nextTap = 0;
    double _burstEnds = -1;
    double _pauseEnds = -1;
    int _taps = 0;
};

}  // namespace Game5
