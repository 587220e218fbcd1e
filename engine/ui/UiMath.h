// Small 2D helpers for UI geometry: points through a rect's matrix and back, and clip rectangles.
#pragma once

#include "engine/base/Math.h"
#include "engine/ui/Rect.h"

#include <algorithm>
#include <cmath>

namespace UiMath {

/// A point of a rect's space in screen pixels (z dropped: overlay UI is flat).
inline Vector2 ToScreen(const Matrix4x4& m, Vector2 p) {
    return {m[0][0] * p.x + m[1][0] * p.y + m[3][0], m[0][1] * p.x + m[1][1] * p.y + m[3][1]};
}

/// A screen point in a rect's space; false when the matrix collapses the plane (zero scale, edge-on).
inline bool ToLocal(const Matrix4x4& m, Vector2 screen, Vector2& local) {
    const float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
    const float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) return false;
    const float px = screen.x - m[3][0], py = screen.y - m[3][1];
    local = {(d * px - c * py) / det, (a * py - b * px) / det};
    return true;
}

/// Channel-wise product of two colours.
inline Color Mul(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

/// Screen-pixel clip rectangle as (min x, min y, max x, max y), the form the overlay list takes.
inline constexpr Vector4 kNoClip{-1e9f, -1e9f, 1e9f, 1e9f};

inline Vector4 Intersect(const Vector4& a, const Vector4& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

inline bool InClip(const Vector4& clip, Vector2 p) {
    return p.x >= clip.x && p.y >= clip.y && p.x <= clip.z && p.y <= clip.w;
}

/// Screen bounding box of a local rect, as a clip rectangle.
inline Vector4 ScreenBounds(const Matrix4x4& m, const Rect& r) {
    const Vector2 c[4] = {ToScreen(m, r.min()), ToScreen(m, {r.xMin(), r.yMax()}), ToScreen(m, r.max()),
                          ToScreen(m, {r.xMax(), r.yMin()})};
    Vector4 out{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const Vector2& p : c) {
        out.x = std::min(out.x, p.x);
        out.y = std::min(out.y, p.y);
        out.z = std::max(out.z, p.x);
        out.w = std::max(out.w, p.y);
    }
    return out;
}

/// Local translation, rotation and scale as a matrix (the Transform's own convention).
inline Matrix4x4 Trs(const Vector3& p, const Quaternion& r, const Vector3& s) {
    Matrix4x4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vector4(p, 1.0f);
    return m;
}

}  // namespace UiMath
