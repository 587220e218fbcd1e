// Shapes by signed distance: a pixel's coverage is how far inside the edge its centre lies, so edges are soft
// by one pixel at any size.
#include "ui/skins/PixelPainter.h"

#include "engine/core/Texture.h"

#include <algorithm>
#include <cmath>

namespace {

// Digits 3 wide by 5 tall, top row first; bit 2 is the left column.
constexpr uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Signed distance to a rounded box: abs folds p into one quadrant, the box is shrunk by the
// radius, and the radius is taken off the result again. With half {2, 1} and radius 0, a point 3
// to the right of the centre gives q = {1, -1} and distance 1; the centre gives q = {-2, -1} and
// -1.
float BoxDistance(Vector2 p, Vector2 centre, Vector2 half, float radius) {
    const Vector2 q = glm::abs(p - centre) - half + Vector2(radius);
    return Length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

/// Distance to an ellipse, close enough near the edge for one pixel of soft rim.
float EllipseDistance(Vector2 p, Vector2 centre, Vector2 radii) {
    const Vector2 d = (p - centre) / radii;
    // k is 1 on the rim, and dividing k - 1 by the gradient's length turns it into units. For
    // radii {4, 2} and a point 5 to the right, k = 1.25 and the gradient is 0.25, so the distance
    // is 1.
    const float k = Length(d);
    // At the centre the gradient would be 0 / 0; the nearest rim is the smaller radius away.
    if (k < 1e-6f) return -std::min(radii.x, radii.y);
    const Vector2 grad = d / (radii * k);
    return (k - 1) / std::max(Length(grad), 1e-6f);
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 pa = p - a, ba = b - a;
    // h is how far along a to b the nearest point lies, clamped so that past an end the distance
    // is to that end, which rounds a capsule's caps. The 1e-9 floor lets a and b coincide.
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
    return Length(pa - ba * h);
}

float TriangleDistance(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const float d = std::min({SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, a)});
    const auto side = [](Vector2 p0, Vector2 p1, Vector2 q) {
        return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
    };
    const float s1 = side(a, b, p), s2 = side(b, c, p), s3 = side(c, a, p);
    // Inside means on the same side of all three edges. Accepting either sign lets the corners
    // come in clockwise or anticlockwise order.
    const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    return inside ? -d : d;
}

}  // namespace

// One scale serves both axes: 192 pixels over 100 units is 1.92 pixels per unit. The painter holds
// a reference, so the texture must outlive it.
PixelPainter::PixelPainter(Texture2D& texture, float unitsWide)
    : tex_(texture), scale_(static_cast<float>(texture.width()) / std::max(unitsWide, 1e-3f)) {}

void PixelPainter::Blend(int x, int y, const Color& c, float coverage) {
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    const Color d = tex_.GetPixel(x, y);
    const float outA = a + d.a * (1 - a);
    if (outA <= 1e-6f) return;
    // Colours are stored without alpha multiplied in, so the weighted sum is divided by the
    // resulting alpha. Half coverage over a clear pixel therefore keeps the full colour at alpha
    // 0.5 and does not darken.
    const auto mix = [&](float s, float t) { return (s * a + t * d.a * (1 - a)) / outA; };
    tex_.SetPixel(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA});
}

void PixelPainter::Shape(Vector2 min, Vector2 max, const std::function<float(Vector2)>& sdf,
                         const std::function<Color(Vector2)>& colour) {
    // The box is widened by the growth plus two pixels, so that the outline and its soft rim are
    // not cut off.
    const float margin = grow + 2 / scale_;
    const int x0 = std::max(0, static_cast<int>(std::floor((min.x - margin) * scale_)));
    const int y0 = std::max(0, static_cast<int>(std::floor((min.y - margin) * scale_)));
    const int x1 = std::min(tex_.width() - 1, static_cast<int>(std::ceil((max.x + margin) * scale_)));
    const int y1 = std::min(tex_.height() - 1, static_cast<int>(std::ceil((max.y + margin) * scale_)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vector2 p{(static_cast<float>(x) + 0.5f) / scale_, (static_cast<float>(y) + 0.5f) / scale_};
            // A pixel centre on the edge gets 0.5, half a pixel inside gets 1 and half a pixel
            // outside gets 0. Subtracting `grow` moves the edge outwards.
            const float coverage = std::clamp(0.5f - (sdf(p) - grow) * scale_, 0.0f, 1.0f);
            if (coverage > 0) Blend(x, y, colour(p), coverage);
        }
}

void PixelPainter::Circle(Vector2 centre, float radius, const Color& c) {
    Ellipse(centre, {radius, radius}, c);
}

void PixelPainter::Ellipse(Vector2 centre, Vector2 radii, const Color& c) {
    Shape(
        centre - radii, centre + radii, [=](Vector2 p) { return EllipseDistance(p, centre, radii); },
        [c](Vector2) { return c; });
}

void PixelPainter::Ring(Vector2 centre, Vector2 radii, float thickness, const Color& c) {
    const Vector2 reach = radii + Vector2(thickness);
    Shape(
        centre - reach, centre + reach,
        [=](Vector2 p) { return std::abs(EllipseDistance(p, centre, radii)) - thickness * 0.5f; },
        [c](Vector2) { return c; });
}

void PixelPainter::RoundedRect(Vector2 min, Vector2 max, float radius, const Color& c) {
    RoundedRect(min, max, radius, c, c);
}

void PixelPainter::RoundedRect(Vector2 min, Vector2 max, float radius, const Color& bottom,
                               const Color& top) {
    const Vector2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
    // A radius beyond half the shorter side would break the box distance, so a 10 by 4 rect asked
    // for radius 5 gets 2.
    const float r = std::min({radius, half.x, half.y});
    Shape(
        min, max, [=](Vector2 p) { return BoxDistance(p, centre, half, r); },
        [=](Vector2 p) {
            // Clamping gives pixels in the grown rim outside the rect the nearer end colour.
            const float t = std::clamp((p.y - min.y) / std::max(max.y - min.y, 1e-6f), 0.0f, 1.0f);
            return Color::Lerp(bottom, top, t);
        });
}

void PixelPainter::RoundedRectRing(Vector2 min, Vector2 max, float radius, float thickness, const Color& c) {
    const Vector2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
    const float r = std::min({radius, half.x, half.y});
    Shape(
        min, max,
        [=](Vector2 p) {
            const float d = BoxDistance(p, centre, half, r);
            // Keeps points from the edge to `thickness` inside it. With thickness 2, d = -1 gives
            // -1 and is painted, while d = -3 gives 1 and is not.
            return std::max(d, -(d + thickness));
        },
        [c](Vector2) { return c; });
}

void PixelPainter::Capsule(Vector2 a, Vector2 b, float radius, const Color& c) {
    Shape(
        glm::min(a, b) - Vector2(radius), glm::max(a, b) + Vector2(radius),
        [=](Vector2 p) { return SegmentDistance(p, a, b) - radius; }, [c](Vector2) { return c; });
}

void PixelPainter::Triangle(Vector2 a, Vector2 b, Vector2 c, const Color& colour) {
    Shape(
        glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)),
        [=](Vector2 p) { return TriangleDistance(p, a, b, c); }, [colour](Vector2) { return colour; });
}

void PixelPainter::Digits(std::string_view text, Vector2 centre, float cell, const Color& c) {
    // Digits are counted first so that skipped characters do not shift the centring.
    int count = 0;
    for (char ch : text)
        if (ch >= '0' && ch <= '9') ++count;
    if (count == 0) return;
    const float gap = cell * 0.75f, glyph = cell * 3;
    // Two digits with a cell of 1.5 take 2 * 4.5 + 1.125 = 10.125 units.
    const float width = static_cast<float>(count) * glyph + static_cast<float>(count - 1) * gap;
    float x = centre.x - width * 0.5f;
    const float top = centre.y + cell * 2.5f;
    for (char ch : text) {
        if (ch < '0' || ch > '9') continue;
        const uint8_t* rows = kDigits[ch - '0'];
        const Vector2 origin{x, top};
        // One shape per glyph (the union of its cells), so neighbouring cells leave no seam.
        Shape(
            {x, top - cell * 5}, {x + glyph, top},
            [=](Vector2 p) {
                float d = 1e9f;
                for (int row = 0; row < 5; ++row)
                    for (int col = 0; col < 3; ++col) {
                        // 4 >> col tests the left column first; a row value of 6 fills the left
                        // and middle cells.
                        if (!(rows[row] & (4 >> col))) continue;
                        // The row offset is negative because the glyph rows run from the top down
                        // while y points up.
                        const Vector2 mid = origin + Vector2((static_cast<float>(col) + 0.5f) * cell,
                                                             -(static_cast<float>(row) + 0.5f) * cell);
                        d = std::min(d, BoxDistance(p, mid, Vector2(cell * 0.5f), 0));
                    }
                return d;
            },
            [c](Vector2) { return c; });
        x += glyph + gap;
    }
}
