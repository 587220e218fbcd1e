// Private to the physics module (never included by public headers): Bullet-side state and the world.
#pragma once

#include "engine/base/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Joint;
class Mesh;
class Rigidbody;
class Transform;

namespace PhysicsInternal {

/// Surfaces within this gap (metres) count as touching, for contacts and triggers alike.
constexpr float kContactOffset = 0.01f;

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

/// What a Bullet collision object stands for (its user index); the user pointer is the state.
enum ProxyKind : int { kStandaloneProxy = 1, kBodyProxy = 2 };

struct BodyState;
struct JointState;

struct ColliderState {
    Collider* owner = nullptr;
    const Transform* transform = nullptr;  // the owner's, kept from placing (an object keeps its transform)
    bool queued = false;     // waiting in the world's dirty list
    bool placed = false;     // taking part: a standalone object in the world, or a child of a body
    bool shapeDirty = true;  // parameters changed since the shape was built
    bool child = false;      // solid part of `body`'s compound shape
    bool trigger = false;    // as placed
    bool convex = true;      // the built shape is convex (hollow triangle meshes are not)
    bool isMesh = false;
    bool warned = false;
    BodyState* body = nullptr;  // the body it is part of, or (a trigger) follows
    int layer = 0;
    int childIndex = -1;
    size_t placedIndex = 0;
    float volume = 0;  // cubic metres, for the centre of mass
    Vector3 localCenter{0, 0, 0};
    Vector3 builtScale{1, 1, 1};
    const Mesh* builtMesh = nullptr;
    uint32_t builtMeshVersion = 0;
    Vector3 relPos{0, 0, 0};  // child: centre in the body object's rigid frame
    Quaternion relRot{1, 0, 0, 0};
    uint64_t poseKey = 0;
    uint64_t chainKey = 0;
    uint64_t stamp = 0;  // the transform's pose stamp when the keys were taken: equal, the keys hold
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btCollisionObject> object;  // standalone only
};

struct BodyState {
    BodyState();
    ~BodyState();
    Rigidbody* owner = nullptr;
    const Transform* transform = nullptr;  // the owner's, kept from entering the world
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    bool queued = false;
    bool inWorld = false;
    bool compoundDirty = false;
    bool direct = false;   // a lone collider's shape is the body's shape, without the compound around it
    bool written = false;  // pose written to the transform by this step
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    bool moved = false;  // a MovePosition/MoveRotation was applied this step
    /// Kinematic with nothing to collide with and no free body jointed to it (a ragdoll switched off): it
    /// is taken out of Bullet with its joints, and the pose pass skips it however its transform moves,
    /// until that changes. It still counts as in the world.
    bool dormant = false;
    std::vector<JointState*> joints;  // joints with a constraint on this body
    int followers = 0;        // triggers of other objects that follow it
    int dynamicPartners = 0;  // free bodies jointed to it
    int layer = 0;
    int depth = 0;
    uint32_t sequence = 0;    // order of entry, to break depth ties deterministically
    uint32_t generation = 0;  // changes whenever joints on this body must be rebuilt
    std::vector<ColliderState*> children;
    Vector3 com{0, 0, 0};  // centre of mass in the object's rigid frame
    uint64_t poseKey = 0;
    uint64_t chainKey = 0;
    uint64_t stamp = 0;  // the transform's pose stamp when the keys were taken: equal, the keys hold
    uint64_t passChain = 0, passPose = 0;  // keys of the body's transform in the pose pass `passNumber`
    uint64_t passNumber = 0;
    btTransform lastWritten = btTransform::getIdentity();
    Vector3 preStepVelocity{0, 0, 0};
    // Waiting for the next step.
    Vector3 force{0, 0, 0};           // newtons
    Vector3 torque{0, 0, 0};          // newton-metres
    Vector3 deltaV{0, 0, 0};          // metres per second
    Vector3 deltaW{0, 0, 0};          // radians per second
    Vector3 angularImpulse{0, 0, 0};  // newton-metre-seconds
    Vector3 movePosition{0, 0, 0};
    Quaternion moveRotation{1, 0, 0, 0};
};

struct JointState {
    JointState();
    ~JointState();
    Joint* owner = nullptr;
    bool registered = false;
    bool dirty = true;
    bool framesValid = false;
    bool warned = false;
    bool parked = false;     // built but out of Bullet: one of its bodies is dormant
    bool noCollide = false;  // the jointed bodies do not collide with each other
    std::unique_ptr<btTypedConstraint> constraint;
    BodyState* a = nullptr;
    BodyState* b = nullptr;  // null: fixed to the world
    uint32_t genA = 0;
    uint32_t genB = 0;
    // The joint frame in each object's rigid frame (for no connected body: in the world).
    Vector3 posA{0, 0, 0};
    Quaternion rotA{1, 0, 0, 0};
    Vector3 posB{0, 0, 0};
    Quaternion rotB{1, 0, 0, 0};
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Notifications from components. None of them runs game code.
    void MarkCollider(Collider* c);
    void ForgetCollider(Collider* c);
    void MarkBody(Rigidbody* r);
    /// `rescan`: mark the colliders below it for placing again (not from destructors).
    void ForgetBody(Rigidbody* r, bool rescan);
    void BodyTypeChanged(Rigidbody* r);
    void BodyMassChanged(Rigidbody* r);
    void BodyFilterChanged(Rigidbody* r);
    void MarkJoint(Joint* j);
    void ForgetJoint(Joint* j);

    /// Brings Bullet up to date with the components and transforms.
    void Flush();
    /// The same before a query, which reads layers from the objects themselves: layer changes wait for
    /// the next step's flush.
    void FlushForQuery();
    /// One simulation step of `dt` seconds with callbacks.
    void Step(float dt);

    Vector3 gravity() const;
    void SetGravity(const Vector3& g);
    bool queriesHitTriggers = false;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersIgnored(int a, int b) const;

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t mask,
                 QueryTriggerInteraction q, RaycastHit* hit);
    void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t mask,
                    QueryTriggerInteraction q, std::vector<RaycastHit>& out);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    uint32_t mask, QueryTriggerInteraction q, RaycastHit* hit);
    void OverlapSphere(const Vector3& center, float radius, uint32_t mask, QueryTriggerInteraction q,
                       std::vector<Collider*>& out, bool firstOnly);

    // Used by the Bullet callbacks.
    bool BroadphaseAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    ColliderState* Resolve(const btCollisionObject* o, int childIndex) const;
    /// Whether a query with these settings may report the collider.
    bool QueryAccepts(const ColliderState* s, uint32_t mask, QueryTriggerInteraction q) const;
    /// World transform of a placed collider's shape.
    btTransform ShapeTransform(const ColliderState* s) const;

    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int colliderCount() const { return static_cast<int>(placed_.size()); }
    int awakeBodyCount() const;
    size_t touchingPairs() const { return tracker_.touchingCount(); }

private:
    struct Keys {
        uint64_t chain;
        uint64_t pose;
        int depth;
    };
    static Keys KeysOf(const Transform* t);

    void ProcessDirty();
    void Place(ColliderState* s);
    void Unplace(ColliderState* s);
    BodyState* FindBody(Collider* c) const;
    void BuildShape(ColliderState* s, const ColliderShapeDesc& d, const Vector3& scale, bool concaveAllowed);
    void ApplyMaterial(btCollisionObject* o, const PhysicMaterial& m) const;
    void AddBody(BodyState* b);
    void RemoveBody(BodyState* b);
    void ApplyBodyType(BodyState* b);
    void ApplyMass(BodyState* b);
    void RebuildCompound(BodyState* b);
    btTransform BodyTransformFromObject(const BodyState* b) const;
    /// `layers`: also apply layer changes (the step's flush; queries need none).
    void SyncPoses(bool layers);
    /// The part of SyncPoses that does not depend on transforms.
    void SyncLayersAndMeshes(bool layers);
    void FlushWith(bool layers);
    /// A body's layer change drops its pairs, so the new layer rules apply from the next step.
    void SyncLayer(BodyState* b);
    /// The same for a collider (`layers`: its layer too); true when its mesh was edited and it is queued
    /// to be built again.
    bool SyncLayerAndMesh(ColliderState* s, bool layers);
    /// Adds a body to Bullet with the activation its type needs (kinematic ones never sleep).
    void EnterWorld(BodyState* b);
    /// Places a body at `xf`: a kinematic one moves there (pushing what it meets), a free one teleports.
    void MoveBodyTo(BodyState* b, const btTransform& xf);
    /// Wakes the free bodies in contact with `o`.
    void WakeTouching(const btCollisionObject* o);
    void ApplyPending();
    void AfterStep(float dt);
    void WriteBack();
    void GatherContacts();
    void UpdateJoints();
    void DropConstraint(JointState* j);
    void BuildConstraint(JointState* j, BodyState* a, BodyState* b);
    void CleanPairs(btCollisionObject* o);
    void CleanBodyPairs(BodyState* b);
    void SortBodies();
    /// Puts bodies to dormancy or wakes them (at their transform's pose) after what decides it changed.
    void UpdateDormancy();
    bool ShouldBeDormant(const BodyState* b) const;
    /// Out of Bullet with its joints, or back in where its transform is (no velocity from the jump).
    void Doze(BodyState* b);
    const std::vector<BodyState*>& Awake();
    void Wake(BodyState* b);

    // Bullet objects, in construction order (destroyed in reverse).
    std::unique_ptr<btCollisionAlgorithmCreateFunc> capsuleBox_, boxCapsule_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

    std::vector<ColliderState*> placed_;
    /// How many of `placed_` are meshes, whose edits a query must pick up.
    size_t placedMeshes_ = 0;
    std::vector<BodyState*> bodies_;
    /// The bodies that are not dormant, in `bodies_` order: what the per-step passes walk.
    std::vector<BodyState*> awake_;
    bool awakeDirty_ = true;
    std::vector<JointState*> joints_;
    std::vector<ColliderState*> dirtyColliders_;
    std::vector<BodyState*> dirtyBodies_;
    std::vector<ColliderState*> colliderBatch_;
    std::vector<BodyState*> bodyBatch_;
    std::vector<BodyState*> compoundsToRebuild_;
    std::array<uint32_t, 32> ignoredLayers_{};
    ContactTracker tracker_;
    uint32_t bodySequence_ = 0;
    bool sortBodies_ = false;
    bool jointsDirty_ = false;
    bool flushing_ = false;
    bool dormancyDirty_ = false;
    /// Transform::writeCount() at the last full pose pass (none yet: every pass is full until one ran).
    uint64_t syncedWrites_ = ~uint64_t{0};
    uint64_t posePass_ = 0;
};

}  // namespace PhysicsInternal
