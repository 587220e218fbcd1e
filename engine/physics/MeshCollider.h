// A collider made of a triangle mesh: static walls and floors, or a convex hull for bodies and triggers.
#pragma once

#include "engine/physics/Collider.h"

#include <memory>

class MeshCollider : public Collider {
public:
    /// The mesh to collide with; when none is set, the MeshFilter's mesh on the same object is used.
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    /// A convex hull of the vertices. Non-convex meshes on dynamic bodies or as triggers are built
    /// convex (with a warning), since hollow shapes can only collide with solid ones there.
    bool convex() const { return convex_; }
    void SetConvex(bool on);
    ColliderShapeDesc Describe() const override;

private:
    std::shared_ptr<Mesh> mesh_;
    bool convex_ = false;
};
