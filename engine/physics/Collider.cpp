// Collider switches and bounds; the physics world is told of every change and acts on it before the
// next query or step.
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/World.h"

#include <algorithm>

namespace {
void Expand(Vector3& lo, Vector3& hi, const Vector3& p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
}

// Bits 0, 1 and 2 of `i` pick the sign on x, y and z, so i = 5 gives (+x, -y, +z). Taking all
// eight corners through `m` keeps the box tight around a rotated one.
Bounds BoxBounds(const Matrix4x4& m, const Vector3& center, const Vector3& half) {
    Vector3 lo(std::numeric_limits<float>::max());
    Vector3 hi(-std::numeric_limits<float>::max());
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner =
            center + Vector3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        Expand(lo, hi, Vector3(m * Vector4(corner, 1.0f)));
    }
    return Bounds::FromMinMax(lo, hi);
}
}  // namespace

uint64_t Collider::made_ = 0;

Collider::Collider() : state_(std::make_unique<PhysicsInternal::ColliderState>()) {
    state_->owner = this;
    ++made_;
}

Collider::~Collider() {
    // A collider that is neither placed nor queued skips the lookup of the world.
    if (state_->placed || state_->queued)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->internal().ForgetCollider(this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->internal().MarkCollider(this);
}

void Collider::OnDisable() {
    // ContactTracker stores this count with each pair, so switching off and on again between two
    // steps yields a new enter, not a stay, and no exit.
    ++epoch_;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->internal().MarkCollider(this);
}

void Collider::OnDestroy() {
    ++epoch_;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->internal().ForgetCollider(this);
}

void Collider::ShapeChanged() {
    // Set even when the collider is not marked below, so the change is remembered in its state.
    state_->shapeDirty = true;
    if (state_->placed || state_->queued || (awoken() && isActiveAndEnabled()))
        if (PhysicsWorld* w = PhysicsWorld::Get()) w->internal().MarkCollider(this);
}

void Collider::SetTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    if (state_->placed || state_->queued || (awoken() && isActiveAndEnabled()))
        if (PhysicsWorld* w = PhysicsWorld::Get()) w->internal().MarkCollider(this);
}

void Collider::SetMaterial(const PhysicMaterial& m) {
    material_ = m;
    // Unlike a trigger or shape change, being awake and enabled is not enough here: a collider
    // neither placed nor queued just stores the material.
    if (state_->placed || state_->queued)
        if (PhysicsWorld* w = PhysicsWorld::Get()) w->internal().MarkCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Read from the hierarchy rather than the simulation, so that a body added or removed a moment ago
    // already counts.
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

Bounds Collider::bounds() const {
    if (!isActiveAndEnabled()) return {};
    const ColliderShapeDesc d = Describe();
    const Transform* t = transform();
    const Matrix4x4 m = t->localToWorldMatrix();
    // Mirrored objects have negative scale; without the absolute value the radii below could turn
    // negative.
    const Vector3 scale = glm::abs(t->lossyScale());
    switch (d.kind) {
        case ColliderShapeDesc::Kind::Box:
            return BoxBounds(m, d.center, glm::abs(d.size) * 0.5f);
        case ColliderShapeDesc::Kind::Sphere: {
            // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at
            // scale (1, 2, 3) gives 1.5.
            const float r = std::abs(d.radius) * std::max(scale.x, std::max(scale.y, scale.z));
            return {t->TransformPoint(d.center), Vector3(r)};
        }
        case ColliderShapeDesc::Kind::Capsule: {
            const int axis = std::clamp(d.direction, 0, 2);
            // The radius follows the larger scale of the two axes across the capsule; the scale
            // along it affects only the height.
            const float across = axis == 0   ? std::max(scale.y, scale.z)
                                 : axis == 1 ? std::max(scale.x, scale.z)
                                             : std::max(scale.x, scale.y);
            const float r = std::abs(d.radius) * across;
            Vector3 along(0, 0, 0);
            along[axis] = 1;
            // Distance from the centre to each cap's centre: height 2 and radius 0.5 at scale 1
            // give 0.5. A height below twice the radius clamps to 0, leaving a sphere.
            const float halfSegment = std::max(0.0f, std::abs(d.height) * scale[axis] * 0.5f - r);
            const Vector3 c = t->TransformPoint(d.center);
            const Vector3 tip = Vec3::Normalized(t->TransformDirection(along)) * halfSegment;
            Bounds b = Bounds::FromMinMax(glm::min(c - tip, c + tip), glm::max(c - tip, c + tip));
            // The box so far holds only the segment between the cap centres; the radius is added
            // on every side.
            b.extents += Vector3(r);
            return b;
        }
        case ColliderShapeDesc::Kind::TriangleMesh:
        case ColliderShapeDesc::Kind::ConvexMesh: {
            // With no vertices `lo` and `hi` would keep their starting limits and give an inverted
            // box, so a point at the object's position is returned.
            if (!d.mesh || d.mesh->vertices.empty()) return {t->position(), Vector3(0)};
            Vector3 lo(std::numeric_limits<float>::max());
            Vector3 hi(-std::numeric_limits<float>::max());
            // Walks every vertex on each call, so the cost grows with the mesh.
            for (const Vector3& v : d.mesh->vertices)
                Expand(lo, hi, Vector3(m * Vector4(v, 1.0f)));
            return Bounds::FromMinMax(lo, hi);
        }
    }
    return {};
}
