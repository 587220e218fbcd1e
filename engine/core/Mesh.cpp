// Mesh helpers and the procedural primitives every figure and prop is made of.
#include "engine/core/Mesh.h"

#include <cmath>
#include <map>

// Computes normals and bounds for meshes and builds the basic shapes from code. Builder collects
// vertices and triangles; Lathe sweeps a profile around the y axis for the round shapes, AddDisc
// makes flat caps and Merge joins the two. Box, plane and quad fill a Builder directly. Triangles
// wind counter-clockwise seen from their front side, which RecalculateNormals relies on to point
// normals outward. Primitive builds each standard shape on first request and then shares it.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0));
    // The bound i + 2 drops an incomplete triangle at the end of the index list.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // A triangle with an index past the vertex array is skipped rather than read out of range.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // The cross product is left unnormalized, so its length, twice the triangle's area, acts
        // as a weight: a right triangle with legs of 2 adds a vector of length 4, one with legs of
        // 1 adds length 1.
        Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals)
        n = Vec3::Normalized(n);
}

// An empty mesh reports a zero-sized box at the origin. Otherwise the search starts from the first
// vertex, not from zero, so a mesh far from the origin does not get a box stretched to include it.
void Mesh::GetBounds(Vector3& min, Vector3& max) const {
    if (vertices.empty()) {
        min = max = Vector3(0);
        return;
    }
    min = max = vertices.front();
    for (const auto& v : vertices) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
}

// Empties the four arrays together, so no index outlives the vertex it refers to.
void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    indices.clear();
    MarkChanged();
}

namespace {

// Grows one mesh vertex by vertex. Add pushes to positions, normals and texture coordinates
// together, which keeps the arrays the same length, and returns the index that Tri and QuadFace
// take.
struct Builder {
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& t) {
        mesh->vertices.push_back(p);
        mesh->normals.push_back(n);
        mesh->uv.push_back(t);
        return static_cast<uint32_t>(mesh->vertices.size() - 1);
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) { mesh->indices.insert(mesh->indices.end(), {a, b, c}); }
    // Splits along the a-c diagonal, so the corners must be given in order around the face.
    void QuadFace(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
};

// A surface of revolution around y: `profile` gives (radius, y) from bottom to top with its normals.
std::shared_ptr<Mesh> Lathe(const std::vector<Vector2>& profile, const std::vector<Vector2>& profileNormals,
                            int segments) {
    Builder b;
    const int rings = static_cast<int>(profile.size());
    for (int r = 0; r < rings; ++r) {
        // The loop includes s == segments, so each ring repeats its first position with u = 1
        // instead of 0. Without that extra vertex the last strip would run the texture backwards
        // from near 1 to 0.
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            float cs = std::cos(a), sn = std::sin(a);
            Vector3 p(profile[r].x * sn, profile[r].y, profile[r].x * cs);
            Vector3 n = Vec3::Normalized(
                Vector3(profileNormals[r].x * sn, profileNormals[r].y, profileNormals[r].x * cs));
            // v runs from 0 at the bottom ring to 1 at the top by ring number, not by height; max
            // avoids dividing by zero for a single ring.
            b.Add(p, n,
                  {static_cast<float>(s) / static_cast<float>(segments),
                   static_cast<float>(r) / static_cast<float>(std::max(1, rings - 1))});
        }
    }
    const int row = segments + 1;
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // Each ring holds segments + 1 vertices. With 4 segments a row is 5, so r = 1, s = 2
            // gives i0 = 7, i1 = 8 on the lower ring and j0 = 12, j1 = 13 above.
            uint32_t i0 = static_cast<uint32_t>(r * row + s), i1 = i0 + 1;
            uint32_t j0 = static_cast<uint32_t>((r + 1) * row + s), j1 = j0 + 1;
            // Counter-clockwise seen from outside.
            b.Tri(i0, i1, j1);
            b.Tri(i0, j1, j0);
        }
    return b.mesh;
}

// Adds a fan around a centre vertex. The rim gets its own vertices because a cap's normals point
// along y while the side's point outward; sharing them would smooth the edge.
void AddDisc(Builder& b, float radius, float y, bool up, int segments) {
    Vector3 n = up ? Vec3::up : Vec3::down;
    uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = 0;
    for (int s = 0; s <= segments; ++s) {
        float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        uint32_t v = b.Add({radius * std::sin(a), y, radius * std::cos(a)}, n,
                           {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
        // The builder may already hold another disc, so the rim's start is remembered. After one
        // disc of 16 segments (18 vertices), the next has its centre at 18 and its rim from 19.
        if (s == 0) first = v;
    }
    for (int s = 0; s < segments; ++s) {
        uint32_t v0 = first + static_cast<uint32_t>(s), v1 = v0 + 1;
        // Rim vertices run from +z towards +x, which is counter-clockwise from above; the lower
        // cap swaps two corners to face down.
        if (up) {
            b.Tri(centre, v0, v1);
        } else {
            b.Tri(centre, v1, v0);
        }
    }
}

std::shared_ptr<Mesh> Merge(const std::shared_ptr<Mesh>& into, const Builder& extra) {
    // Taken before the insert, since the added indices must shift by the old vertex count. With 34
    // vertices present, index 0 of the extra mesh becomes 34.
    uint32_t base = static_cast<uint32_t>(into->vertices.size());
    const Mesh& e = *extra.mesh;
    into->vertices.insert(into->vertices.end(), e.vertices.begin(), e.vertices.end());
    into->normals.insert(into->normals.end(), e.normals.begin(), e.normals.end());
    into->uv.insert(into->uv.end(), e.uv.begin(), e.uv.end());
    for (uint32_t i : e.indices)
        into->indices.push_back(base + i);
    return into;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::CreateBox(const Vector3& size) {
    Builder b;
    Vector3 h = size * 0.5f;
    const Vector3 normals[6] = {Vec3::right, Vec3::left, Vec3::up, Vec3::down, Vec3::forward, Vec3::back};
    // Faces share no vertices, so each keeps a flat normal: 24 vertices and 36 indices in total.
    for (const Vector3& n : normals) {
        // Two axes spanning the face, chosen so that u x v = n (counter-clockwise from outside).
        Vector3 u = std::abs(n.y) > 0.5f ? Vec3::right : Vec3::Cross(Vec3::up, n);
        Vector3 v = Vec3::Cross(n, u);
        // The product is per component, so the normal picks the half size along its own axis: size
        // (2, 4, 6) gives h = (1, 2, 3), and the right face is centred at (1, 0, 0).
        Vector3 c = n * h;
        Vector3 du = u * h, dv = v * h;
        uint32_t a = b.Add(c - du - dv, n, {0, 0});
        uint32_t bb = b.Add(c + du - dv, n, {1, 0});
        uint32_t cc = b.Add(c + du + dv, n, {1, 1});
        uint32_t d = b.Add(c - du + dv, n, {0, 1});
        b.QuadFace(a, bb, cc, d);
    }
    return b.mesh;
}

std::shared_ptr<Mesh> Mesh::CreateSphere(float radius, int segments, int rings) {
    std::vector<Vector2> profile, normals;
    for (int r = 0; r <= rings; ++r) {
        // The angle is a latitude from pole to pole: 4 rings give -90, -45, 0, 45 and 90 degrees,
        // five profile points. At the poles the radius is practically zero, so the ring closes to
        // a point.
        float a = -Mathf::PI / 2 + Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({radius * std::cos(a), radius * std::sin(a)});
        normals.push_back({std::cos(a), std::sin(a)});
    }
    return Lathe(profile, normals, segments);
}

std::shared_ptr<Mesh> Mesh::CreateCapsule(float radius, float height, int segments, int rings) {
    // Height includes both caps, and half is half the straight part: radius 0.5 and height 2 give
    // 0.5, so the shape spans -1 to 1. A height below the diameter clamps to 0 and yields a
    // sphere.
    float half = std::max(0.0f, height * 0.5f - radius);
    std::vector<Vector2> profile, normals;
    for (int r = 0; r <= rings; ++r) {  // bottom hemisphere
        float a = -Mathf::PI / 2 + (Mathf::PI / 2) * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({radius * std::cos(a), -half + radius * std::sin(a)});
        normals.push_back({std::cos(a), std::sin(a)});
    }
    // The equator appears twice, at -half and +half, both with horizontal normals; Lathe joins
    // these two rings into the straight side.
    for (int r = 0; r <= rings; ++r) {  // top hemisphere
        float a = (Mathf::PI / 2) * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({radius * std::cos(a), half + radius * std::sin(a)});
        normals.push_back({std::cos(a), std::sin(a)});
    }
    return Lathe(profile, normals, segments);
}

std::shared_ptr<Mesh> Mesh::CreateCylinder(float radius, float height, int segments) {
    float h = height * 0.5f;
    // Two rings with horizontal normals make the open side, centred on the origin; the discs close
    // it.
    auto mesh = Lathe({{radius, -h}, {radius, h}}, {{1, 0}, {1, 0}}, segments);
    Builder caps;
    AddDisc(caps, radius, h, true, segments);
    AddDisc(caps, radius, -h, false, segments);
    return Merge(mesh, caps);
}

std::shared_ptr<Mesh> Mesh::CreateCone(float radius, float height, int segments) {
    // The side's normal is perpendicular to its slant: radius 0.5 and height 1 give (1, 0.5),
    // normalized to about (0.894, 0.447). Height must not be zero.
    float slope = radius / height;
    Vector2 n = glm::normalize(Vector2(1, slope));
    // The base lies at y = 0, not centred like the cylinder. The tip is a tiny ring and needs no
    // cap.
    auto mesh = Lathe({{radius, 0}, {0.0001f, height}}, {n, n}, segments);
    Builder cap;
    AddDisc(cap, radius, 0, false, segments);
    return Merge(mesh, cap);
}

std::shared_ptr<Mesh> Mesh::CreatePlane(float width, float depth, int cells) {
    Builder b;
    // At least one cell, as the count is a divisor below.
    cells = std::max(1, cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(cells),
                  v = static_cast<float>(z) / static_cast<float>(cells);
            b.Add({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vec3::up, {u, v});
        }
    const uint32_t row = static_cast<uint32_t>(cells + 1);
    for (uint32_t z = 0; z < static_cast<uint32_t>(cells); ++z)
        for (uint32_t x = 0; x < static_cast<uint32_t>(cells); ++x) {
            // With 10 cells a row is 11, so cell x = 2, z = 1 has a = 13 and c = 24, giving
            // triangles (13, 24, 25) and (13, 25, 14).
            uint32_t a = z * row + x, c = (z + 1) * row + x;
            // Seen from above (+y): a -> c -> c+1 is counter-clockwise.
            b.Tri(a, c, c + 1);
            b.Tri(a, c + 1, a + 1);
        }
    return b.mesh;
}

// An upright rectangle in the xy plane, centred on the origin.
std::shared_ptr<Mesh> Mesh::CreateQuad(float width, float height) {
    Builder b;
    float w = width * 0.5f, h = height * 0.5f;
    uint32_t a = b.Add({-w, -h, 0}, Vec3::back, {0, 0});
    uint32_t c = b.Add({w, -h, 0}, Vec3::back, {1, 0});
    uint32_t d = b.Add({w, h, 0}, Vec3::back, {1, 1});
    uint32_t e = b.Add({-w, h, 0}, Vec3::back, {0, 1});
    // Front faces -z: seen from -z, x runs to the left, so the winding is reversed.
    b.Tri(a, d, c);
    b.Tri(a, e, d);
    return b.mesh;
}

// Callers asking for the same type receive the same mesh, so changing it in place changes it for
// all of them.
std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
    static std::map<PrimitiveType, std::shared_ptr<Mesh>> cache;
    // Looking up a new type inserts a null pointer, which marks the shape as not built yet; the
    // reference lets the switch fill the cache entry directly.
    auto& slot = cache[type];
    if (slot) return slot;
    switch (type) {
        case PrimitiveType::Box:
            slot = CreateBox(Vec3::one);
            break;
        case PrimitiveType::Sphere:
            slot = CreateSphere(0.5f);
            break;
        case PrimitiveType::Capsule:
            slot = CreateCapsule(0.5f, 2.0f);
            break;
        case PrimitiveType::Cylinder:
            slot = CreateCylinder(0.5f, 2.0f);
            break;
        case PrimitiveType::Cone:
            slot = CreateCone(0.5f, 1.0f);
            break;
        case PrimitiveType::Plane:
            slot = CreatePlane(10, 10);
            break;
        case PrimitiveType::Quad:
            slot = CreateQuad(1, 1);
            break;
    }
    return slot;
}
