// Values that vary per particle (random between two) or over a particle's life (curves and gradients).
#pragma once

#include "engine/base/Math.h"

#include <vector>

/// A number that is constant (`min == max`) or drawn uniformly between the two for each particle.
struct MinMaxFloat {
    float min = 0;
    float max = 0;
    MinMaxFloat() = default;
    MinMaxFloat(float constant) : min(constant), max(constant) {}
    MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    /// `unit` in [0, 1] picks the point between the two.
    float Evaluate(float unit) const { return min + (max - min) * unit; }
};

/// A colour that is constant, a random mix of two, or (with a palette) one of a few, for each particle.
struct MinMaxColor {
    Color min = Color::White();
    Color max = Color::White();
    /// When not empty, each particle takes one of these at random instead (confetti).
    std::vector<Color> palette;
    MinMaxColor() = default;
    MinMaxColor(const Color& constant) : min(constant), max(constant) {}
    MinMaxColor(const Color& a, const Color& b) : min(a), max(b) {}
    /// `unit` in [0, 1) picks the mix or the palette entry.
    Color Evaluate(float unit) const;
};

/// A multiplier over a particle's life (0 at birth, 1 at death), straight between keys; no keys is 1.
struct FloatCurve {
    /// (time 0..1, value), sorted by time.
    std::vector<Vector2> keys;
    float Evaluate(float t) const;
};

/// A colour over a particle's life, straight between keys; no keys is white. Multiplies the start colour.
struct ColorGradient {
    struct Key {
        float time;
        Color color;
    };
    std::vector<Key> keys;
    Color Evaluate(float t) const;
};
