// Footprint geometry for obstacles and area volumes.
#include "engine/nav/NavShapes.h"

#include <algorithm>
#include <cmath>

namespace {
// Positive when o -> a -> b turns left on the x/z plane drawn with x to the right and z up the page.
float CrossXZ(const Vector3& o, const Vector3& a, const Vector3& b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}
}  // namespace

int NavShapes::ConvexHullXZ(const Vector3* points, int count, Vector3* out) {
    if (count <= 0) return 0;
    Vector3 sorted[16];
    const int n = std::min(count, 16);
    std::copy(points, points + n, sorted);
    std::sort(sorted, sorted + n,
              [](const Vector3& a, const Vector3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    if (n < 3) {
        std::copy(sorted, sorted + n, out);
        return n;
    }
    // Andrew's monotone chain; the hull is at most n points, built in a scratch of 2n.
    Vector3 hull[32];
    int k = 0;
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && CrossXZ(hull[k - 2], hull[k - 1], sorted[i]) <= 0)
            --k;
        hull[k++] = sorted[i];
    }
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && CrossXZ(hull[k - 2], hull[k - 1], sorted[i]) <= 0)
            --k;
        hull[k++] = sorted[i];
    }
    const int m = std::min(k - 1, count);
    std::copy(hull, hull + m, out);
    return m;
}

int NavShapes::BoxFootprint(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size,
                            Vector3 (&out)[12], float& minY, float& maxY) {
    Vector3 corners[8];
    const Vector3 h = glm::abs(size) * 0.5f;
    minY = INFINITY;
    maxY = -INFINITY;
    for (int i = 0; i < 8; ++i) {
        const Vector3 local =
            center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        corners[i] = Vector3(localToWorld * Vector4(local, 1.0f));
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    return ConvexHullXZ(corners, 8, out);
}

int NavShapes::CylinderFootprint(const Matrix4x4& localToWorld, const Vector3& center, float radius,
                                 float height, Vector3 (&out)[12], float& minY, float& maxY) {
    const Vector3 c = Vector3(localToWorld * Vector4(center, 1.0f));
    const float sx = glm::length(Vector3(localToWorld[0]));
    const float sy = glm::length(Vector3(localToWorld[1]));
    const float sz = glm::length(Vector3(localToWorld[2]));
    const float r = std::abs(radius) * std::max(sx, sz);
    const float halfHeight = std::abs(height) * sy * 0.5f;
    minY = c.y - halfHeight;
    maxY = c.y + halfHeight;
    // The 12-gon circumscribes the circle so the cut is never smaller than the cylinder.
    const float circumscribed = r / std::cos(Mathf::PI / 12.0f);
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * (2.0f * Mathf::PI / 12.0f);
        out[i] = Vector3(c.x + std::cos(a) * circumscribed, c.y, c.z + std::sin(a) * circumscribed);
    }
    return 12;
}
