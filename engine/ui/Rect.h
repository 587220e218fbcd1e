// An axis-aligned rectangle: position of its lower-left corner and its size.
#pragma once

#include "engine/base/Math.h"

// Stores one corner and a size and derives the far edges on each call, so changing x or y moves
// the whole rectangle.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    // Corners are not reordered: a max below min gives a negative size, and Contains then rejects
    // every point.
    static Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges included.
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    // Compares floats exactly, so a rounding difference makes two rects unequal.
    bool operator==(const Rect&) const = default;
};
