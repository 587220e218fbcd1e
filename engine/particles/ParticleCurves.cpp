// Piecewise-linear lookups over a particle's normalised age.
#include "engine/particles/ParticleCurves.h"

#include <algorithm>

// Turns a random number or a particle's normalised age into a colour or multiplier: a palette
// splits [0, 1] into equal slots, and the curves walk their time-sorted keys to the segment around
// t.
Color MinMaxColor::Evaluate(float unit) const {
    if (palette.empty()) return Color::Lerp(min, max, unit);
    const size_t i = static_cast<size_t>(Mathf::Clamp01(unit) * static_cast<float>(palette.size()));
    // With four colours, 0.5 picks index 2, while exactly 1 gives 4 and is clamped to 3.
    return palette[std::min(i, palette.size() - 1)];
}

float FloatCurve::Evaluate(float t) const {
    if (keys.empty()) return 1;
    if (t <= keys.front().x) return keys.front().y;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].x) {
            const Vector2& a = keys[i - 1];
            const Vector2& b = keys[i];
            // Keys (0, 1) and (1, 0) at t = 0.25 give 0.75. The test rules out a division by zero.
            return b.x > a.x ? Mathf::Lerp(a.y, b.y, (t - a.x) / (b.x - a.x)) : b.y;
        }
    return keys.back().y;
}

Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            return b.time > a.time ? Color::Lerp(a.color, b.color, (t - a.time) / (b.time - a.time))
                                   : b.color;
        }
    return keys.back().color;
}
