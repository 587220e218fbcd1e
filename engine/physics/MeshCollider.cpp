// Mesh collider parameters; the mesh falls back to the object's MeshFilter.
#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"

// Chooses the geometry a mesh collider reports: Describe combines the convex flag with the
// assigned mesh or the fallback, and the setters call ShapeChanged after storing a value.
void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool on) {
    if (convex_ == on) return;
    convex_ = on;
    ShapeChanged();
}

ColliderShapeDesc MeshCollider::Describe() const {
    ColliderShapeDesc d;
    d.kind = convex_ ? ColliderShapeDesc::Kind::ConvexMesh : ColliderShapeDesc::Kind::TriangleMesh;
    d.mesh = mesh_;
    if (!d.mesh && gameObject())
        if (const auto* filter = GetComponent<MeshFilter>()) d.mesh = filter->mesh;
    // The mesh is still null here if there is no filter or the filter has none.
    return d;
}
