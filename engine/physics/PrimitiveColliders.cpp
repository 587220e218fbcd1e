// Box, sphere and capsule parameters, and fitting them to the object's mesh when nothing was set.
#include "engine/physics/PrimitiveColliders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"

#include <algorithm>
#include <cmath>

namespace {
/// Bounds of the mesh on the same object, if it has one with vertices.
bool MeshBounds(const Component* c, Vector3& lo, Vector3& hi) {
    // On false, lo and hi are left unset, so callers must test the result before reading them.
    const auto* filter = c->GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->vertices.empty()) return false;
    filter->mesh->GetBounds(lo, hi);
    return true;
}
}  // namespace

// The fit writes the fields directly instead of through the setters, so it does not call
// MarkAuthored.
void BoxCollider::Awake() {
    Vector3 lo, hi;
    if (authored() || !MeshBounds(this, lo, hi)) return;
    // Bounds (-1, 0, -1) to (1, 4, 1) give centre (0, 2, 0) and size (2, 4, 2).
    center_ = (lo + hi) * 0.5f;
    size_ = hi - lo;
    ShapeChanged();
}

void BoxCollider::SetCenter(const Vector3& c) {
    MarkAuthored();
    center_ = c;
    // Comes after the field is written, so a Describe call made from here on sees the new value.
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
    MarkAuthored();
    size_ = glm::abs(s);
    ShapeChanged();
}

ColliderShapeDesc BoxCollider::Describe() const {
    ColliderShapeDesc d;
    d.kind = ColliderShapeDesc::Kind::Box;
    d.center = center_;
    d.size = size_;
    return d;
}

void SphereCollider::Awake() {
    Vector3 lo, hi;
    if (authored() || !MeshBounds(this, lo, hi)) return;
    const Vector3 half = (hi - lo) * 0.5f;
    center_ = (lo + hi) * 0.5f;
    // The largest half extent reaches the farthest faces of the bounds but not their corners: half
    // extents (1, 1, 1) give radius 1, while a corner lies about 1.73 from the centre.
    radius_ = std::max(half.x, std::max(half.y, half.z));
    ShapeChanged();
}

void SphereCollider::SetCenter(const Vector3& c) {
    MarkAuthored();
    center_ = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    MarkAuthored();
    radius_ = std::abs(r);
    ShapeChanged();
}

ColliderShapeDesc SphereCollider::Describe() const {
    ColliderShapeDesc d;
    d.kind = ColliderShapeDesc::Kind::Sphere;
    d.center = center_;
    d.radius = radius_;
    return d;
}

void CapsuleCollider::Awake() {
    Vector3 lo, hi;
    if (authored() || !MeshBounds(this, lo, hi)) return;
    const Vector3 size = hi - lo;
    center_ = (lo + hi) * 0.5f;
    // The wider horizontal side sets the radius. Nothing here ties it to the height: a 4 x 1 x 4
    // mesh stores radius 2 and height 1.
    radius_ = std::max(size.x, size.z) * 0.5f;
    height_ = size.y;
    // The height was measured along y, so the axis must match it.
    direction_ = 1;
    ShapeChanged();
}

void CapsuleCollider::SetCenter(const Vector3& c) {
    MarkAuthored();
    center_ = c;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    MarkAuthored();
    radius_ = std::abs(r);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    MarkAuthored();
    height_ = std::abs(h);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    MarkAuthored();
    // Out-of-range axes go to the nearest valid one: -1 becomes 0 and 5 becomes 2.
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

ColliderShapeDesc CapsuleCollider::Describe() const {
    ColliderShapeDesc d;
    d.kind = ColliderShapeDesc::Kind::Capsule;
    d.center = center_;
    d.radius = radius_;
    // Passed on as stored, even when below twice the radius.
    d.height = height_;
    d.direction = direction_;
    return d;
}
