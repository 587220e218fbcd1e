// Capsule against box: three sphere tests along the capsule's core segment.
#include "engine/physics/internal/CapsuleBoxCollision.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

namespace PhysicsInternal {

namespace {

// Finds contacts by working in the box's own space, where the box is centred and axis-aligned and
// its nearest point is a per-axis clamp. Each step moves the capsule's core segment into that
// space, picks two or three spots on it, tests a sphere at each, and hands the close ones back to
// Bullet in world space. The algorithm object holds one contact manifold from construction to
// destruction, so contacts persist between steps. Either body may be the capsule; `swapped_`
// records which.
btVector3 ClampToBox(const btVector3& p, const btVector3& half) {
    return {std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
            std::clamp(p.z(), -half.z(), half.z())};
}

/// Parameter (0..1) of the point of segment a-b nearest the box, found by projecting back and forth
/// between the two (exact for the usual cases: a segment above a face or across an edge).
btScalar NearestOnSegment(const btVector3& a, const btVector3& b, const btVector3& half) {
    const btVector3 ab = b - a;
    const btScalar len2 = ab.length2();
    // A segment with no length is a plain sphere; returning here avoids dividing by zero.
    if (len2 < 1e-12f) return 0;
    btScalar t = 0.5f;
    for (int k = 0; k < 4; ++k) {
        // Each round clamps the current point to the box, then projects the result back onto the
        // segment. With half extents of 1, a = (0, 2, 0) and b = (8, 2, 0), the midpoint (4, 2, 0)
        // clamps to (1, 1, 0), giving t = 8 / 64 = 0.125, where later rounds stay.
        const btVector3 q = ClampToBox(a + ab * t, half);
        t = std::clamp((q - a).dot(ab) / len2, btScalar(0), btScalar(1));
    }
    return t;
}

/// Sphere at `centre` (box space) against the box: the box's surface point, the normal from the box
/// toward the sphere, and the signed gap (negative: overlap).
void SphereAgainstBox(const btVector3& centre, btScalar radius, const btVector3& half, btVector3& onBox,
                      btVector3& normal, btScalar& gap) {
    onBox = ClampToBox(centre, half);
    const btVector3 d = centre - onBox;
    const btScalar dist = d.length();
    // Below this length the difference gives no usable normal: the centre is on the surface or
    // inside, where clamping leaves it unchanged.
    if (dist > 1e-6f) {
        normal = d / dist;
        gap = dist - radius;
        return;
    }
    // The centre is inside: leave through the nearest face.
    int axis = 0;
    btScalar least = half[0] - std::abs(centre[0]);
    for (int i = 1; i < 3; ++i) {
        const btScalar inside = half[i] - std::abs(centre[i]);
        // Strictly less, so on a tie the earlier axis wins.
        if (inside < least) {
            least = inside;
            axis = i;
        }
    }
    const btScalar side = centre[axis] < 0 ? -1 : 1;
    normal = btVector3(0, 0, 0);
    normal[axis] = side;
    onBox = centre;
    onBox[axis] = side * half[axis];
    // Depth to the face plus the radius. With half extents of 1, centre (0.2, 0.9, 0) and radius
    // 0.5, the way out is +y, `onBox` is (0.2, 1, 0) and the gap is -0.1 - 0.5 = -0.6.
    gap = -least - radius;
}

}  // namespace

CapsuleBoxCollision::CapsuleBoxCollision(const btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(ci, body0, body1), swapped_(swapped) {
    const btCollisionObjectWrapper* capsule = swapped ? body1 : body0;
    const btCollisionObjectWrapper* box = swapped ? body0 : body1;
    // A pair the dispatcher rejects gets no manifold, and processCollision then returns at once.
    // The capsule is the manifold's first body in both orders, matching the box-to-capsule normals
    // added later.
    if (m_dispatcher->needsCollision(capsule->getCollisionObject(), box->getCollisionObject())) {
        manifold_ = m_dispatcher->getNewManifold(capsule->getCollisionObject(), box->getCollisionObject());
        ownManifold_ = true;
    }
}

CapsuleBoxCollision::~CapsuleBoxCollision() {
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleBoxCollision::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
}

void CapsuleBoxCollision::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                           btManifoldResult* result) {
    if (!manifold_) return;
    const btCollisionObjectWrapper* capsuleWrap = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* boxWrap = swapped_ ? body0 : body1;
    const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    // Must come before any addContactPoint call, since the result writes into the manifold set
    // here.
    result->setPersistentManifold(manifold_);

    const btTransform& boxXf = boxWrap->getWorldTransform();
    const btTransform& capXf = capsuleWrap->getWorldTransform();
    const btVector3 half = box->getHalfExtentsWithMargin();
    const btScalar radius = capsule->getRadius();
    // The half height leaves out the round caps, so the origin plus and minus this vector gives
    // the centres of the end spheres.
    const btVector3 axis = capXf.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();
    const btTransform toBox = boxXf.inverse();
    const btVector3 a = toBox * (capXf.getOrigin() - axis);
    const btVector3 b = toBox * (capXf.getOrigin() + axis);

    const btScalar reach = manifold_->getContactBreakingThreshold();
    const btScalar nearest = NearestOnSegment(a, b, half);
    btScalar spots[3] = {0, 1, nearest};
    // Near an end the third sphere would almost repeat that end's contact, so it is dropped: 0.125
    // gives three tests, 0.02 gives two.
    const int count = (nearest > 0.05f && nearest < 0.95f) ? 3 : 2;
    for (int i = 0; i < count; ++i) {
        btVector3 onBox, normal;
        btScalar gap;
        SphereAgainstBox(a + (b - a) * spots[i], radius, half, onBox, normal, gap);
        // Small positive gaps are reported too, so a contact can exist just before the surfaces
        // meet. The normal is a direction and takes the rotation alone; the point takes the full
        // transform.
        if (gap < reach) result->addContactPoint(boxXf.getBasis() * normal, boxXf * onBox, gap);
    }
    // Drops stored points that have since separated or slid too far, even when this step added
    // none.
    if (ownManifold_ && manifold_->getNumContacts()) result->refreshContactPoints();
}

btCollisionAlgorithm* CapsuleBoxCollision::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // The memory belongs to the dispatcher, hence placement new rather than an ordinary
    // allocation.
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxCollision));
    return new (memory) CapsuleBoxCollision(ci, body0, body1, m_swapped);
}

}  // namespace PhysicsInternal
