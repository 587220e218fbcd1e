// Triangle meshes (authored, procedural or built at run time) and the component that carries one.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    /// Triangles, wound so that cross(b - a, c - a) points out of the surface.
    std::vector<uint32_t> indices;

    /// Call after editing: renderers re-upload and colliders rebuild when the version changes.
    void MarkChanged() { ++version_; }
    uint32_t version() const { return version_; }
    void RecalculateNormals();
    /// Axis-aligned bounds in the mesh's own space.
    void GetBounds(Vector3& min, Vector3& max) const;
    void Clear();

    /// Shared unit primitives centred on the origin: box and sphere of size 1, capsule and cylinder of
    /// height 2 and radius 0.5 along y, cone of height 1 and radius 0.5 with its base at y = 0,
    /// plane of 10 by 10 facing up, quad of 1 by 1 facing -z (its front toward a camera looking down +z).
    static std::shared_ptr<Mesh> Primitive(PrimitiveType type);
    static std::shared_ptr<Mesh> CreateBox(const Vector3& size);
    static std::shared_ptr<Mesh> CreateSphere(float radius, int segments = 16, int rings = 10);
    static std::shared_ptr<Mesh> CreateCapsule(float radius, float height, int segments = 16, int rings = 8);
    static std::shared_ptr<Mesh> CreateCylinder(float radius, float height, int segments = 16);
    static std::shared_ptr<Mesh> CreateCone(float radius, float height, int segments = 16);
    static std::shared_ptr<Mesh> CreatePlane(float width, float depth, int cells = 1);
    static std::shared_ptr<Mesh> CreateQuad(float width, float height);

private:
    uint32_t version_ = 1;
};

/// The mesh an object shows (and that static colliders and navigation baking may read).
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};
