// Candy pieces from an outline: every ray from the candy's centre crosses the outline once, so the fan
// from the centre tiles the shape and the wedges from the outline to the rim tile the rest of the disc.
#include "games/game3/CandyMesh.h"

#include "engine/core/Mesh.h"
#include "games/game3/Game3Def.h"

#include <algorithm>
#include <cmath>

namespace Game3 {

namespace CandyMesh {

namespace {

// Cuts a round candy along a closed outline, working in a plane whose second coordinate becomes
// world z. Cut first validates the outline with Check, then splits it into short segments with
// Resample. Each segment yields one outer wedge, one inner triangle and one line strip, so the
// same index in the path and in those three lists means the same segment. Slab turns such a
// polygon into a mesh. The functions share no state, and most of them rely on counter-clockwise
// order.
constexpr float kPi = 3.14159265358979f;
/// Outline points closer to the centre than this (world units) leave no room for the shape's pieces.
constexpr float kMinRadius = 0.02f;
// With a radius of 1, outline points may lie at most 0.97 from the centre, which leaves some width
// for the outer wedges.
constexpr float kRimFraction = 0.97f;

float Angle(const Vector2& p) {
    return std::atan2(p.y, p.x);
}

/// The turn from `a` to `b` seen from the centre, in (-pi, pi].
float Turn(const Vector2& a, const Vector2& b) {
    // Angles jump at half a turn, so the difference is wrapped: from 170 to -170 degrees gives
    // -340, which becomes a forward turn of 20.
    float d = Angle(b) - Angle(a);
    while (d <= -kPi)
        d += 2 * kPi;
    while (d > kPi)
        d -= 2 * kPi;
    return d;
}

// The outward directions in Cut and Slab are an edge turned clockwise, which points outward only
// for this order.
std::vector<Vector2> CounterClockwise(std::vector<Vector2> polygon) {
    if (SignedArea2(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
    return polygon;
}

Vector3 At(const Vector2& p, float y) {
    return {p.x, y, p.y};
}

void AddTriangle(Mesh& m, Vector3 a, Vector3 b, Vector3 c, const Vector3& normal, Vector2 ua, Vector2 ub,
                 Vector2 uc) {
    // Wound so that cross(b - a, c - a) points along the face's normal.
    if (glm::dot(glm::cross(b - a, c - a), normal) < 0) {
        std::swap(b, c);
        std::swap(ub, uc);
    }
    // Corners are not shared between triangles, so each face keeps its own flat normal and texture
    // coordinates.
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c});
    m.normals.insert(m.normals.end(), {normal, normal, normal});
    m.uv.insert(m.uv.end(), {ua, ub, uc});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

}  // namespace

// Gives twice the area, positive for counter-clockwise order: a unit square yields 2 or -2. The
// modulo closes the polygon.
float SignedArea2(const std::vector<Vector2>& polygon) {
    float area = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

// Returns an empty string for a usable outline, otherwise a phrase saying what is wrong. Either
// winding is accepted.
std::string Check(const std::vector<Vector2>& outline, float radius) {
    if (outline.size() < 3) return "has fewer than 3 points";
    for (const Vector2& p : outline) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "has a point that is not a number";
        const float r = glm::length(p);
        if (r < kMinRadius) return "passes through the candy's centre";
        if (r > radius * kRimFraction) return "reaches the candy's rim";
    }
    const std::vector<Vector2> ccw = CounterClockwise(outline);
    float swept = 0;
    for (size_t i = 0; i < ccw.size(); ++i) {
        const float turn = Turn(ccw[i], ccw[(i + 1) % ccw.size()]);
        // Also refuses repeated points and edges running straight along a ray, since their turn is
        // zero.
        if (turn <= 1e-4f) return "turns back on itself as seen from the candy's centre";
        swept += turn;
    }
    // Every step turns forward by less than half a turn, so the sum is a whole number of turns.
    if (std::abs(swept - 2 * kPi) > 0.01f) return "does not go once round the candy's centre";
    return {};
}

std::vector<Vector2> Resample(const std::vector<Vector2>& outline, float pieceLength) {
    const std::vector<Vector2> ccw = CounterClockwise(outline);
    // The floor keeps a zero or negative piece length from breaking the division below.
    const float step = std::max(pieceLength, 0.01f);
    std::vector<Vector2> out;
    for (size_t i = 0; i < ccw.size(); ++i) {
        const Vector2& a = ccw[i];
        const Vector2& b = ccw[(i + 1) % ccw.size()];
        // Rounds up, so no piece is longer than `step`: 0.25 at a step of 0.1 gives 3 parts. The
        // small subtraction keeps an exact multiple from gaining a part through rounding error.
        const int parts = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / step - 1e-4f)));
        // Stops short of `b`, which the next edge adds as its own first point; original corners
        // are all kept.
        for (int k = 0; k < parts; ++k)
            out.push_back(a + (b - a) * (static_cast<float>(k) / static_cast<float>(parts)));
    }
    return out;
}

// An outline that fails Check gives an empty cut, so callers can test for an empty path.
CandyCut Cut(const std::vector<Vector2>& outline, const CandyDef& def) {
    CandyCut cut;
    if (!Check(outline, def.radius).empty()) return cut;
    cut.path = Resample(outline, def.pieceLength);
    const size_t n = cut.path.size();
    const float arcStep = std::max(def.arcStepDegrees, 1.0f) * kPi / 180;
    const float y = def.thickness / 2;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = cut.path[i];
        const Vector2 b = cut.path[(i + 1) % n];
        const Vector2 d = b - a;
        const float len = glm::length(d);
        // The edge turned clockwise, pointing away from the shape: a = (1, 0), b = (0, 1) gives
        // (0.71, 0.71). An edge with almost no length uses the direction from the centre instead.
        const Vector2 out = len > 1e-6f ? Vector2(d.y, -d.x) / len : glm::normalize(a + b);
        const Vector2 mid = (a + b) * 0.5f;

        CandyPiece outer;
        outer.polygon.push_back(a);
        const float from = Angle(a);
        const float span = Turn(a, b);
        // An 18 degree span with 5 degree steps gives 4 steps, hence 5 rim points and 7 corners
        // with `a` and `b`. Both end angles are included, so neighbouring wedges meet at the rim.
        const int steps = std::max(1, static_cast<int>(std::ceil(span / arcStep)));
        for (int k = 0; k <= steps; ++k) {
            const float t = from + span * static_cast<float>(k) / static_cast<float>(steps);
            outer.polygon.emplace_back(def.radius * std::cos(t), def.radius * std::sin(t));
        }
        outer.polygon.push_back(b);
        outer.polygon = CounterClockwise(std::move(outer.polygon));
        outer.contactCentre = At(mid + out * def.contactOffset, y);
        cut.outer.push_back(std::move(outer));

        CandyPiece inner;
        inner.polygon = CounterClockwise({Vector2(0, 0), a, b});
        inner.contactCentre = At(mid - out * def.contactOffset, y);
        cut.inner.push_back(std::move(inner));

        // The strip lies on the inner side of the segment, lineWidth deep.
        cut.lines.push_back(CounterClockwise({a, b, b - out * def.lineWidth, a - out * def.lineWidth}));
    }
    return cut;
}

// Builds the top face and the sides, with no underside. The polygon must be convex for the fan
// from its first corner and counter-clockwise for the side normals to face outward; Cut's polygons
// are both. Fewer than 3 points give an empty mesh.
std::shared_ptr<Mesh> Slab(const std::vector<Vector2>& polygon, float bottom, float top) {
    auto mesh = std::make_shared<Mesh>();
    const size_t n = polygon.size();
    if (n < 3) return mesh;
    mesh->vertices.reserve(n * 9);
    for (size_t k = 1; k + 1 < n; ++k)
        AddTriangle(*mesh, At(polygon[0], top), At(polygon[k], top), At(polygon[k + 1], top), Vec3::up,
                    polygon[0], polygon[k], polygon[k + 1]);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 p = polygon[i];
        const Vector2 q = polygon[(i + 1) % n];
        const Vector2 d = q - p;
        const float len = glm::length(d);
        // An edge without length has no normal, and dividing by `len` would spoil the vertices.
        if (len < 1e-6f) continue;
        const Vector3 normal(d.y / len, 0, -d.x / len);
        const Vector3 p0 = At(p, bottom), q0 = At(q, bottom), q1 = At(q, top), p1 = At(p, top);
        AddTriangle(*mesh, p0, q0, q1, normal, {0, bottom}, {len, bottom}, {len, top});
        AddTriangle(*mesh, p0, q1, p1, normal, {0, bottom}, {len, top}, {0, top});
    }
    mesh->MarkChanged();
    return mesh;
}

}  // namespace CandyMesh

}  // namespace Game3
