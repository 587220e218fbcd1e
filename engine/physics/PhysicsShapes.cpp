// Bullet shapes built from collider descriptions, with the transform's scale baked in.
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/physics/internal/World.h"

#include <algorithm>
#include <cmath>

namespace PhysicsInternal {

namespace {
constexpr float kMinExtent = 1e-4f;  // metres: smaller shapes are raised to this
// Bullet grows a convex hull outward by its margin, so this is how far, in metres, a mesh hull
// reaches beyond its own vertices.
constexpr float kHullMargin = 0.005f;
constexpr float kPi = 3.14159265358979f;

// NaN and infinity become 0 so that they don't reach Bullet. Sizes are raised to kMinExtent
// afterwards, so a NaN radius ends as a sphere of 1e-4.
float Finite(float v) {
    return std::isfinite(v) ? v : 0.0f;
}
}  // namespace

// Rebuilds the shape from nothing and may leave it null when a mesh is unusable, which Place
// checks for. The old shape must already be out of Bullet; Place calls Unplace first.
void World::BuildShape(ColliderState* s, const ColliderShapeDesc& d, const Vector3& scale,
                       bool concaveAllowed) {
    // Freed in this order because a triangle shape points at meshArray, which in turn points into
    // the two vectors.
    s->shape.reset();
    s->meshArray.reset();
    s->meshVertices.clear();
    s->meshIndices.clear();
    s->shapeDirty = false;
    s->builtScale = scale;
    // Kept unscaled: Place, RebuildCompound and SyncPoses turn it into a world position with
    // TransformPoint.
    s->localCenter = {Finite(d.center.x), Finite(d.center.y), Finite(d.center.z)};
    s->convex = true;
    s->isMesh = false;
    s->builtMesh = nullptr;
    s->builtMeshVersion = 0;
    // A mirrored box, sphere or capsule is the same solid, so these take the scale's magnitude.
    // Meshes use the signed scale further down.
    const Vector3 as = glm::abs(scale);
    const char* owner = s->owner->name().c_str();

    switch (d.kind) {
        case ColliderShapeDesc::Kind::Box: {
            // The size is the full edge length. Size (2, 1, 1) with scale (1, -3, 1) gives half
            // extents (1, 1.5, 0.5) and a volume of 6.
            Vector3 half = glm::abs(d.size) * as * 0.5f;
            half = glm::max(Vector3(Finite(half.x), Finite(half.y), Finite(half.z)), Vector3(kMinExtent));
            // Bullet shrinks its margin for thin boxes, so the box is exact.
            s->shape = std::make_unique<btBoxShape>(ToBt(half));
            s->volume = 8 * half.x * half.y * half.z;
            return;
        }
        case ColliderShapeDesc::Kind::Sphere: {
            // A sphere can't stretch into an ellipsoid, so the largest axis decides: radius 0.5 at
            // scale (1, 2, 3) becomes 1.5.
            const float r =
                std::max(Finite(std::abs(d.radius)) * std::max(as.x, std::max(as.y, as.z)), kMinExtent);
            s->shape = std::make_unique<btSphereShape>(r);
            s->volume = 4.0f / 3.0f * kPi * r * r * r;
            return;
        }
        case ColliderShapeDesc::Kind::Capsule: {
            const int axis = std::clamp(d.direction, 0, 2);
            const float across = axis == 0   ? std::max(as.y, as.z)
                                 : axis == 1 ? std::max(as.x, as.z)
                                             : std::max(as.x, as.y);
            const float r = std::max(Finite(std::abs(d.radius)) * across, kMinExtent);
            const float h = Finite(std::abs(d.height)) * as[axis];
            // Radius 0.5 and height 2 leave a cylinder of 1; height 0.8 leaves 0, which makes the
            // capsule a sphere.
            const float cylinder = std::max(0.0f, h - 2 * r);  // the height includes both caps
            if (axis == 0) {
                s->shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            } else if (axis == 1) {
                s->shape = std::make_unique<btCapsuleShape>(r, cylinder);
            } else {
                s->shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            }
            s->volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
            return;
        }
        case ColliderShapeDesc::Kind::TriangleMesh:
        case ColliderShapeDesc::Kind::ConvexMesh:
            break;
    }

    // Meshes.
    s->isMesh = true;
    // What the shape was built from. Place and SyncLayerAndMesh compare pointer and version with
    // the current mesh to notice a swap or an edit.
    s->builtMesh = d.mesh.get();
    s->builtMeshVersion = d.mesh ? d.mesh->version() : 0;
    const Mesh* mesh = d.mesh.get();
    if (!mesh || mesh->vertices.empty()) {
        if (!s->warned)
            Debug::LogWarning("MeshCollider on '{}' has no mesh; it collides with nothing", owner);
        s->warned = true;
        return;
    }
    Vector3 lo(std::numeric_limits<float>::max());
    Vector3 hi(-std::numeric_limits<float>::max());
    s->meshVertices.reserve(mesh->vertices.size() * 3);
    for (const Vector3& v : mesh->vertices) {
        const Vector3 p = v * scale;
        // A bad coordinate is zeroed, not skipped, so that the vertex count and the triangle
        // indices still match.
        const Vector3 safe{Finite(p.x), Finite(p.y), Finite(p.z)};
        s->meshVertices.push_back(safe.x);
        s->meshVertices.push_back(safe.y);
        s->meshVertices.push_back(safe.z);
        lo = glm::min(lo, safe);
        hi = glm::max(hi, safe);
    }
    // The volume is that of the surrounding box, not of the mesh itself. It weighs the collider in
    // the body's mass and centre of mass.
    const Vector3 extent = glm::max(hi - lo, Vector3(kMinExtent));
    s->volume = extent.x * extent.y * extent.z;

    bool wantConcave = d.kind == ColliderShapeDesc::Kind::TriangleMesh;
    if (wantConcave && !concaveAllowed) {
        if (!s->warned)
            Debug::LogWarning(
                "MeshCollider on '{}' is not convex but is a trigger or on a dynamic body; using its convex "
                "hull",
                owner);
        s->warned = true;
        wantConcave = false;
    }
    if (wantConcave) {
        const auto vertexCount = static_cast<uint32_t>(mesh->vertices.size());
        size_t dropped = 0;
        // Rounds down to whole triangles: 10 indices give 9, and the last one is reported as
        // stray.
        const size_t whole = mesh->indices.size() / 3 * 3;
        for (size_t i = 0; i < whole; i += 3) {
            const uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
            if (a >= vertexCount || b >= vertexCount || c >= vertexCount) {
                ++dropped;
                continue;
            }
            s->meshIndices.push_back(static_cast<int>(a));
            s->meshIndices.push_back(static_cast<int>(b));
            s->meshIndices.push_back(static_cast<int>(c));
        }
        if (dropped > 0 || whole != mesh->indices.size())
            Debug::LogWarning(
                "MeshCollider on '{}': {} triangles with bad indices and {} stray indices skipped", owner,
                dropped, mesh->indices.size() - whole);
        if (s->meshIndices.empty()) {
            Debug::LogWarning("MeshCollider on '{}' has no usable triangles; it collides with nothing",
                              owner);
            return;
        }
        // Bullet reads these arrays in place, so meshIndices and meshVertices must not change
        // while the shape lives. PHY_FLOAT requires btScalar to be a float.
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(s->meshIndices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(s->meshIndices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = static_cast<int>(mesh->vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(s->meshVertices.data());
        part.m_vertexStride = 3 * sizeof(btScalar);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        s->meshArray = std::make_unique<btTriangleIndexVertexArray>();
        s->meshArray->addIndexedMesh(part, PHY_INTEGER);
        s->shape = std::make_unique<btBvhTriangleMeshShape>(s->meshArray.get(), true, true);
        // Place compares this with what is allowed to see whether the form must change, and
        // ApplyMass skips the inertia of hollow shapes.
        s->convex = false;
        return;
    }
    // The hull copies its points, unlike the triangle mesh above.
    auto hull = std::make_unique<btConvexHullShape>(
        s->meshVertices.data(), static_cast<int>(mesh->vertices.size()), 3 * sizeof(btScalar));
    hull->setMargin(kHullMargin);
    if (mesh->vertices.size() > 32) hull->optimizeConvexHull();
    // The cached bounds date from construction, before the margin and perhaps the points changed.
    hull->recalcLocalAabb();
    s->shape = std::move(hull);
}

}  // namespace PhysicsInternal
