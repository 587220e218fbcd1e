// Scene queries against the Bullet world, and the static Physics facade the game calls.
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/World.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace PhysicsInternal {

namespace {

// Fails for NaN as well as infinity, so a broken origin or centre is turned away before it reaches
// Bullet.
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// Signed distance (metres) from a sphere of `radius` at `point` to a convex collider; negative inside.
float ConvexDistance(const World& world, const ColliderState* s, const Vector3& point, float radius) {
    btGjkEpaSolver2::sResults results;
    // The cast is unchecked: callers must test s->convex first, as Contains and SweepCallback do.
    const auto* shape = static_cast<const btConvexShape*>(s->shape.get());
    return btGjkEpaSolver2::SignedDistance(ToBt(point), radius, shape, world.ShapeTransform(s), results);
}

// Treats the point as a sphere of radius 0. A point exactly on the surface is not contained, and a
// hollow mesh never contains anything, so a ray starting inside a mesh room can still hit its
// walls.
bool Contains(const World& world, const ColliderState* s, const Vector3& point) {
    return s->convex && ConvexDistance(world, s, point, 0) < 0;
}

/// The collider a hit belongs to; for a compound body, the child is named by the shape info.
ColliderState* ResolveHit(const World& world, const btCollisionObject* o,
                          const btCollisionWorld::LocalShapeInfo* info) {
    if (o->getUserIndex() == kBodyProxy && info && info->m_shapePart >= 0) {
        // A triangle of a hollow mesh on a kinematic body: the triangle index is all Bullet gives.
        auto* b = static_cast<const BodyState*>(o->getUserPointer());
        for (ColliderState* c : b->children)
            if (!c->convex) return c;
        // The callbacks treat null as no hit and leave the query running.
        return nullptr;
    }
    // For a compound child Bullet sets m_shapePart to -1 and puts the child index in
    // m_triangleIndex. The mesh case above has to come first, or triangle 7 would be taken for
    // child 7.
    return world.Resolve(o, info ? info->m_triangleIndex : -1);
}

/// Child index of a wrapper inside a compound body, walking out of any mesh triangle wrapper.
int ChildIndexOf(const btCollisionObjectWrapper* w) {
    // With a mesh inside a compound the chain runs from triangle to mesh to compound. The walk
    // stops at the mesh wrapper, whose m_index is the child index; the triangle's own m_index
    // would be a triangle number. Without a compound above, the result is -1.
    while (w->m_parent && !w->m_parent->getCollisionShape()->isCompound())
        w = w->m_parent;
    return w->m_parent ? w->m_index : -1;
}

// Coarse filter run before the exact shape tests. A body passes as soon as one of its colliders
// may count, so the callbacks must check the collider actually hit once more.
bool AcceptsProxy(const World& world, btBroadphaseProxy* proxy, uint32_t mask, QueryTriggerInteraction q) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // The user index tells which type the user pointer has: a ColliderState for a standalone
    // proxy, a BodyState for a body. It must be tested before either cast.
    if (o->getUserIndex() == kStandaloneProxy)
        return world.QueryAccepts(static_cast<const ColliderState*>(o->getUserPointer()), mask, q);
    if (o->getUserIndex() != kBodyProxy) return false;
    // A body's shape is its solid colliders: worth testing only if one of them may count.
    for (const ColliderState* c : static_cast<const BodyState*>(o->getUserPointer())->children)
        if (world.QueryAccepts(c, mask, q)) return true;
    return false;
}

void Fill(RaycastHit& hit, ColliderState* s, const Vector3& point, const Vector3& normal, float distance) {
    hit.point = point;
    hit.normal = Vec3::Normalized(normal);
    hit.distance = distance;
    hit.collider = s->owner;
    hit.rigidbody = s->body ? s->body->owner : nullptr;
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : s->owner->transform();
}

class RayCallback : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(const World& world, const Vector3& origin, const Vector3& dir, float length, uint32_t mask,
                QueryTriggerInteraction q, std::vector<RaycastHit>* all)
        : world_(world), origin_(origin), dir_(dir), length_(length), mask_(mask), q_(q), all_(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!AcceptsProxy(world_, proxy, mask_, q_)) return false;
        // A lone box (walls, props, crates: most of what rays meet) is met here, exactly, and Bullet is
        // told to skip it: its general convex cast costs dozens of times more per ray.
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (all_ || o->getUserIndex() != kStandaloneProxy) return true;
        auto* s = static_cast<ColliderState*>(const_cast<void*>(o->getUserPointer()));
        if (!s->shape || s->shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        // Bullet declares the filter const; the hit it finds is this query's own result.
        const_cast<RayCallback*>(this)->HitBox(o, s);
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderState* s = ResolveHit(world_, r.m_collisionObject, r.m_localShapeInfo);
        // Returning the unchanged fraction keeps a rejected collider from hiding what lies behind
        // it.
        if (!s || !world_.QueryAccepts(s, mask_, q_) || Contains(world_, s, origin_))
            return m_closestHitFraction;
        // Bullet gives some normals in the object's space; those need the object's rotation, but
        // not its translation.
        const Vector3 normal =
            normalInWorldSpace
                ? FromBt(r.m_hitNormalLocal)
                : FromBt(r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        // The fraction runs from 0 to 1 over the traced length: 0.25 of a 40 m ray is 10 m.
        const float distance = r.m_hitFraction * length_;
        if (all_) {
            // A mesh or a body can report the same collider several times. Only the nearest is
            // kept: 7 m followed by 4 m leaves a single entry at 4 m.
            for (RaycastHit& h : *all_)
                if (h.collider == s->owner) {
                    if (distance < h.distance) Fill(h, s, origin_ + dir_ * distance, normal, distance);
                    return m_closestHitFraction;
                }
            Fill(all_->emplace_back(), s, origin_ + dir_ * distance, normal, distance);
            // The fraction is left alone in this mode, so the ray keeps its full length and
            // farther colliders are still reported.
            return m_closestHitFraction;
        }
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            // hasHit() looks at this member, and World::Raycast relies on it to tell a hit from a
            // miss.
            m_collisionObject = r.m_collisionObject;
            Fill(best, s, origin_ + dir_ * distance, normal, distance);
        }
        return m_closestHitFraction;
    }

    RaycastHit best;

private:
    /// Slabs in the box's own frame. A ray that starts inside the box does not hit it, as for any convex
    /// collider; one that starts on its surface hits it at distance 0.
    void HitBox(const btCollisionObject* o, ColliderState* s) {
        const btTransform& xf = o->getWorldTransform();
        const btVector3 half = static_cast<const btBoxShape*>(s->shape.get())->getHalfExtentsWithMargin();
        const btVector3 from = xf.invXform(ToBt(origin_));
        const btVector3 along = xf.getBasis().transpose() * ToBt(dir_ * length_);  // over fractions 0..1
        float enter = -std::numeric_limits<float>::infinity();
        float leave = 1;
        int axis = -1;
        float side = 0;
        for (int k = 0; k < 3; ++k) {
            if (std::abs(along[k]) < 1e-12f) {
                if (from[k] < -half[k] || from[k] > half[k]) return;  // parallel to the slab, outside it
                continue;
            }
            float near = (-half[k] - from[k]) / along[k];
            float far = (half[k] - from[k]) / along[k];
            float faceSide = -1;  // entering through the face on the axis's negative side
            if (near > far) {
                std::swap(near, far);
                faceSide = 1;
            }
            if (near > enter) {
                enter = near;
                axis = k;
                side = faceSide;
            }
            leave = std::min(leave, far);
            if (enter > leave) return;
        }
        if (axis < 0 || enter < 0 || enter >= m_closestHitFraction) return;
        btVector3 local(0, 0, 0);
        local[axis] = side;
        m_closestHitFraction = enter;
        m_collisionObject = o;
        const float distance = enter * length_;
        Fill(best, s, origin_ + dir_ * distance, FromBt(xf.getBasis() * local), distance);
    }

    const World& world_;
    Vector3 origin_;
    Vector3 dir_;
    float length_;
    uint32_t mask_;
    QueryTriggerInteraction q_;
    std::vector<RaycastHit>* all_;
};

// Nearest-hit search for a moving sphere. As with the ray, the returned fraction limits the rest
// of the sweep, and rejected colliders leave it unchanged; success is recorded in found.
class SweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const World& world, const Vector3& origin, const Vector3& dir, float length, float radius,
                  uint32_t mask, QueryTriggerInteraction q)
        : world_(world), origin_(origin), dir_(dir), length_(length), radius_(radius), mask_(mask), q_(q) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return AcceptsProxy(world_, proxy, mask_, q_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderState* s = ResolveHit(world_, r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!s || !world_.QueryAccepts(s, mask_, q_)) return m_closestHitFraction;
        // What the sphere overlaps where it starts is not a hit.
        if (r.m_hitFraction <= 1e-6f) return m_closestHitFraction;
        // The fraction alone may not reveal a starting overlap, so convex shapes are measured as
        // well. With radius 0.5 and a surface 0.3 m from the origin the distance is -0.2, and the
        // collider is skipped. Hollow meshes have only the fraction test.
        if (s->convex && ConvexDistance(world_, s, origin_, radius_) < 0) return m_closestHitFraction;
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            const Vector3 normal =
                normalInWorldSpace
                    ? FromBt(r.m_hitNormalLocal)
                    : FromBt(r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
            // The point is used as Bullet delivers it, already in world space despite the member's
            // name; only the normal may need rotating.
            Fill(best, s, FromBt(r.m_hitPointLocal), normal, r.m_hitFraction * length_);
            found = true;
        }
        return m_closestHitFraction;
    }

    RaycastHit best;
    bool found = false;

private:
    const World& world_;
    Vector3 origin_;
    Vector3 dir_;
    float length_;
    float radius_;
    uint32_t mask_;
    QueryTriggerInteraction q_;
};

// Collects the distinct colliders that touch the probe. Its return value does not steer the
// search; the early stop for firstOnly_ happens in needsCollision.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const World& world, const btCollisionObject* probe, uint32_t mask,
                    QueryTriggerInteraction q, std::vector<Collider*>& out, bool firstOnly)
        : world_(world), probe_(probe), mask_(mask), q_(q), out_(out), firstOnly_(firstOnly) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Skips the remaining objects once something is found. The object being tested at that
        // moment can still add more than one collider, so firstOnly does not promise exactly one
        // entry.
        if (firstOnly_ && !out_.empty()) return false;
        return AcceptsProxy(world_, proxy, mask_, q_);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points that are close but still apart. A distance of 0.01 is
        // dropped, while 0 counts as touching.
        if (cp.getDistance() > 0) return 0;
        // The probe can be on either side of the pair, so the other side is found by comparing
        // objects.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe_ ? w1 : w0;
        // All children of a compound share one collision object; only the wrapper tells which of
        // them was touched.
        ColliderState* s = world_.Resolve(other->getCollisionObject(), ChildIndexOf(other));
        if (!s || !world_.QueryAccepts(s, mask_, q_)) return 0;
        // One collider can produce several contact points, but must be listed once.
        if (std::find(out_.begin(), out_.end(), s->owner) == out_.end()) out_.push_back(s->owner);
        return 0;
    }

private:
    const World& world_;
    const btCollisionObject* probe_;
    uint32_t mask_;
    QueryTriggerInteraction q_;
    std::vector<Collider*>& out_;
    bool firstOnly_;
};

}  // namespace

// The one rule for whether a collider counts in a query, used both by the coarse proxy filter and
// for each reported hit.
bool World::QueryAccepts(const ColliderState* s, uint32_t mask, QueryTriggerInteraction q) const {
    if (!s->placed) return false;
    const int layer = s->owner->gameObject()->layer;
    // The range test must precede the shift, which is undefined for negative counts or counts of
    // 32 and more. Layer 4 with mask 0x10 leaves bit 0 set and passes.
    if (layer < 0 || layer > 31 || !((mask >> layer) & 1u)) return false;
    if (s->trigger)
        return q == QueryTriggerInteraction::Collide ||
               (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    return true;
}

// Finds the world pose of one collider's shape, which depends on how it is attached: as a body's
// only shape, as a compound child, or as an object of its own.
btTransform World::ShapeTransform(const ColliderState* s) const {
    // A direct shape has no compound around it, so the body's pose is already the shape's pose.
    // This must be tested before the compound is read below.
    if (s->child && s->body && s->body->direct) return s->body->rb->getWorldTransform();
    // The child pose is relative to the body: an unrotated body at (10, 0, 0) with a child at (0,
    // 1, 0) puts the shape at (10, 1, 0).
    if (s->child && s->body && s->childIndex >= 0 && s->childIndex < s->body->compound->getNumChildShapes())
        return s->body->rb->getWorldTransform() * s->body->compound->getChildTransform(s->childIndex);
    if (s->object) return s->object->getWorldTransform();
    return btTransform::getIdentity();
}

bool World::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t mask,
                    QueryTriggerInteraction q, RaycastHit* hit) {
    if (hit) *hit = {};
    const Vector3 dir = Vec3::Normalized(direction);
    if (dir == Vec3::zero || !Finite(origin) || !(maxDistance > 0)) return false;
    FlushForQuery();
    const float length = std::min(maxDistance, Physics::kMaxRayLength);
    RayCallback cb(*this, origin, dir, length, mask, q, nullptr);
    dynamics_->rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
    if (!cb.hasHit()) return false;
    if (hit) *hit = cb.best;
    return true;
}

void World::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t mask,
                       QueryTriggerInteraction q, std::vector<RaycastHit>& out) {
    out.clear();
    const Vector3 dir = Vec3::Normalized(direction);
    if (dir == Vec3::zero || !Finite(origin) || !(maxDistance > 0)) return;
    FlushForQuery();
    const float length = std::min(maxDistance, Physics::kMaxRayLength);
    RayCallback cb(*this, origin, dir, length, mask, q, &out);
    dynamics_->rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

bool World::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                       uint32_t mask, QueryTriggerInteraction q, RaycastHit* hit) {
    if (hit) *hit = {};
    const Vector3 dir = Vec3::Normalized(direction);
    if (dir == Vec3::zero || !Finite(origin) || !(maxDistance > 0) || !(radius > 0)) return false;
    FlushForQuery();
    const float length = std::min(maxDistance, Physics::kMaxRayLength);
    btSphereShape sphere(radius);
    SweepCallback cb(*this, origin, dir, length, radius, mask, q);
    const btTransform from = ToBt(origin, Quat::identity);
    const btTransform to = ToBt(origin + dir * length, Quat::identity);
    dynamics_->convexSweepTest(&sphere, from, to, cb, 0);
    if (!cb.found) return false;
    if (hit) *hit = cb.best;
    return true;
}

void World::OverlapSphere(const Vector3& center, float radius, uint32_t mask, QueryTriggerInteraction q,
                          std::vector<Collider*>& out, bool firstOnly) {
    out.clear();
    if (!Finite(center) || !(radius >= 0)) return;
    FlushForQuery();
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(ToBt(center, Quat::identity));
    OverlapCallback cb(*this, &probe, mask, q, out, firstOnly);
    dynamics_->contactTest(&probe, cb);
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
}

}  // namespace PhysicsInternal

// ---- facade ---------------------------------------------------------------------------------------

namespace {
// Null when there is no physics world. Each facade function then falls back to a default, a miss
// or an empty list, and setters drop the value.
PhysicsInternal::World* CurrentWorld() {
    PhysicsWorld* w = PhysicsWorld::Get();
    return w ? &w->internal() : nullptr;
}
}  // namespace

Vector3 Physics::gravity() {
    auto* w = CurrentWorld();
    return w ? w->gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vector3& g) {
    if (auto* w = CurrentWorld()) w->SetGravity(g);
}

bool Physics::queriesHitTriggers() {
    auto* w = CurrentWorld();
    return w && w->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool on) {
    if (auto* w = CurrentWorld()) w->queriesHitTriggers = on;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (auto* w = CurrentWorld()) w->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    auto* w = CurrentWorld();
    return w && w->LayersIgnored(layer1, layer2);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    auto* w = CurrentWorld();
    // Cleared here as well, because without a world the call below is skipped and would not reset
    // it.
    hit = {};
    return w && w->Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Same query with the arguments in another order; it forwards to the overload above.
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    auto* w = CurrentWorld();
    // Without a hit to fill, only the yes or no answer is returned.
    return w && w->Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (auto* w = CurrentWorld()) w->RaycastAll(origin, direction, maxDistance, layerMask, triggers, hits);
    return hits;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    auto* w = CurrentWorld();
    hit = {};
    return w && w->SphereCast(origin, radius, direction, maxDistance, layerMask, triggers, &hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    if (auto* w = CurrentWorld()) w->OverlapSphere(center, radius, layerMask, triggers, found, false);
    return found;
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                                   uint32_t layerMask, QueryTriggerInteraction triggers) {
    results.clear();
    if (auto* w = CurrentWorld()) w->OverlapSphere(center, radius, layerMask, triggers, results, false);
    return static_cast<int>(results.size());
}

bool Physics::CheckSphere(const Vector3& center, float radius, uint32_t layerMask,
                          QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    // Existence is enough here, so the search may stop at the first object that yields a collider.
    if (auto* w = CurrentWorld()) w->OverlapSphere(center, radius, layerMask, triggers, found, true);
    return !found.empty();
}

void Physics::SyncTransforms() {
    if (auto* w = CurrentWorld()) w->Flush();
}
