// The physics module and the world behind it: keeps Bullet in step with components and transforms,
// steps it once per fixed step, writes poses back and hands the touching pairs to the contact tracker.
#include "engine/physics/PhysicsWorld.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/CapsuleBoxCollision.h"
#include "engine/physics/internal/World.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>

namespace PhysicsInternal {

namespace {

/// A kinematic body moved farther than this in one step (metres) is placed there without pushing.
constexpr float kKinematicTeleport = 10.0f;
/// Bodies slower than these (m/s, rad/s) for kSleepAfter seconds fall asleep. The angular bound is loose
/// because a slim limb turning at it moves its surface by millimetres a second, and jointed figures at
/// rest keep such a tremble forever.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.5f;
constexpr float kSleepAfter = 0.4f;
/// Constraint solver passes per step: enough for stacks and jointed figures at 50 steps a second.
constexpr int kSolverIterations = 6;

// A running total for the whole process that is not lowered on free. Relaxed order is enough, as
// no other data is published through it.
std::atomic<uint64_t> g_bulletAllocations{0};

/// Bullet's blocks are recycled: a freed block waits on its size class's list for the next request, so a
/// body, shape, joint or broadphase proxy that leaves and comes back (a ragdoll switched on, a body made
/// kinematic) takes the memory it left behind. Only misses reach the heap, and only they are counted.
/// Classes are powers of two from 32 bytes to 64 KiB; bigger blocks (growing pair arrays) go straight to
/// the heap. Bullet calls these from the thread that steps the world only.
constexpr size_t kBlockHeader = 16;  // keeps the block 16-byte aligned; holds the class
constexpr int kBlockClasses = 12;
constexpr size_t kSmallestBlock = 32;

struct FreeBlock {
    FreeBlock* next;
};
std::array<FreeBlock*, kBlockClasses> g_freeBlocks{};
std::array<int, kBlockClasses> g_freeCounts{};

int BlockClass(size_t size) {
    size_t classSize = kSmallestBlock;
    for (int c = 0; c < kBlockClasses; ++c, classSize *= 2)
        if (size <= classSize) return c;
    return kBlockClasses;  // too big: its own heap block
}

void* CountingAlloc(size_t size) {
    const int c = BlockClass(size);
    unsigned char* block = nullptr;
    if (c < kBlockClasses && g_freeBlocks[static_cast<size_t>(c)]) {
        FreeBlock* f = g_freeBlocks[static_cast<size_t>(c)];
        g_freeBlocks[static_cast<size_t>(c)] = f->next;
        --g_freeCounts[static_cast<size_t>(c)];
        block = reinterpret_cast<unsigned char*>(f);
    } else {
        g_bulletAllocations.fetch_add(1, std::memory_order_relaxed);
        const size_t bytes = c < kBlockClasses ? kSmallestBlock << c : size;
        block = static_cast<unsigned char*>(std::malloc(bytes + kBlockHeader));
        if (!block) return nullptr;
    }
    *reinterpret_cast<int*>(block) = c;
    return block + kBlockHeader;
}
void CountingFree(void* p) {
    if (!p) return;
    unsigned char* block = static_cast<unsigned char*>(p) - kBlockHeader;
    const int c = *reinterpret_cast<int*>(block);
    if (c >= kBlockClasses) {
        std::free(block);
        return;
    }
    auto* f = reinterpret_cast<FreeBlock*>(block);
    f->next = g_freeBlocks[static_cast<size_t>(c)];
    g_freeBlocks[static_cast<size_t>(c)] = f;
    ++g_freeCounts[static_cast<size_t>(c)];
}

/// Free blocks each size class keeps in hand once a world or a body is made (32 bytes to 4 KiB): the
/// first ragdolls to fall add proxies and grow Bullet's island and solver lists mid-play, and take the
/// room from here.
constexpr std::array<int, kBlockClasses> kStockedBlocks = {256, 256, 128, 128, 128, 128, 16, 8, 0, 0, 0, 0};

/// Tops every size class's free list up to its stock.
void StockBlocks() {
    size_t classSize = kSmallestBlock;
    for (size_t c = 0; c < kBlockClasses; ++c, classSize *= 2)
        while (g_freeCounts[c] < kStockedBlocks[c]) {
            auto* block = static_cast<unsigned char*>(std::malloc(classSize + kBlockHeader));
            if (!block) return;
            g_bulletAllocations.fetch_add(1, std::memory_order_relaxed);
            *reinterpret_cast<int*>(block) = static_cast<int>(c);
            CountingFree(block + kBlockHeader);
        }
}

// The clamp also covers Bullet's default user index of -1, on objects that were given no material.
// For 0.6 and 0.2 the average is 0.4, the minimum 0.2, the product 0.12 and the maximum 0.6.
btScalar Combine(int mode, btScalar a, btScalar b) {
    switch (static_cast<PhysicMaterialCombine>(std::clamp(mode, 0, 3))) {
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
        case PhysicMaterialCombine::Average:
            break;
    }
    return (a + b) * btScalar(0.5);
}
// The stronger combine mode of the two surfaces wins (average < minimum < multiply < maximum).
btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return Combine(std::max(a->getUserIndex2(), b->getUserIndex2()), a->getFriction(), b->getFriction());
}
// Rolling friction shares user index 2 with sliding friction, because ApplyMaterial stores one
// friction mode for both.
btScalar CombineRollingFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return Combine(std::max(a->getUserIndex2(), b->getUserIndex2()), a->getRollingFriction(),
                   b->getRollingFriction());
}
// The bounce mode travels separately, in user index 3.
btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return Combine(std::max(a->getUserIndex3(), b->getUserIndex3()), a->getRestitution(),
                   b->getRestitution());
}

// The static local makes the hooks go in once per process, however many worlds are created. The
// World constructor calls this before it creates its Bullet objects, so that their allocations are
// counted.
void InstallBulletHooks() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(&CountingAlloc, &CountingFree);
        gCalculateCombinedFrictionCallback = &CombineFriction;
        gCalculateCombinedRollingFrictionCallback = &CombineRollingFriction;
        gCalculateCombinedRestitutionCallback = &CombineRestitution;
        return true;
    }();
    (void)installed;
}

// Folds one value into a running hash. The result depends on the order of the values, so the same
// transforms linked in another order give another key.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

// The tolerance grows with the scale: for a = (100, 1, 1) each axis may differ by 1e-3, while for
// scales up to 1 it stays at 1e-5. The sign counts, so a mirrored object is rebuilt.
bool SameScale(const Vector3& a, const Vector3& b) {
    Vector3 d = glm::abs(a - b);
    float tol = 1e-5f * std::max(1.0f, std::max(std::abs(a.x), std::max(std::abs(a.y), std::abs(a.z))));
    return d.x <= tol && d.y <= tol && d.z <= tol;
}

// Gives 1 for a free axis and 0 for a frozen one, the form in which Bullet multiplies forces and
// AfterStep multiplies velocities.
Vector3 FreezeMaskLinear(RigidbodyConstraints c) {
    return {HasAny(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasAny(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasAny(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}
Vector3 FreezeMaskAngular(RigidbodyConstraints c) {
    return {HasAny(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasAny(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasAny(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

// What the two filters need to know about one object of a pair. An object that is not one of this
// module's keeps ours false and is refused by both.
struct Side {
    const BodyState* body = nullptr;
    bool ours = false;
    bool trigger = false;
    bool dynamic = false;
    bool detect = true;
    int layer = 0;
};

// Reads the user index and pointer set in Place and in the BodyState constructor. A trigger that
// follows a body comes in as a standalone object with a body, and its dynamic flag stays false;
// PairAllowed doesn't ask for that flag when a trigger is involved.
Side SideOf(const btCollisionObject* o) {
    Side s;
    if (o->getUserIndex() == kStandaloneProxy) {
        auto* c = static_cast<const ColliderState*>(o->getUserPointer());
        s.ours = true;
        s.body = c->body;
        s.trigger = c->trigger;
        s.layer = c->layer;
        // A trigger on a body obeys that body's detectCollisions; a collider without a body has no
        // such switch.
        s.detect = !c->body || c->body->owner->detectCollisions();
    } else if (o->getUserIndex() == kBodyProxy) {
        auto* b = static_cast<const BodyState*>(o->getUserPointer());
        s.ours = true;
        s.body = b;
        // The solid colliders of a body share one Bullet object, so pairs are filtered by the
        // layer of the body's object, not by the layers of the child colliders.
        s.layer = b->layer;
        s.dynamic = !b->owner->isKinematic();
        s.detect = b->owner->detectCollisions();
    }
    return s;
}

// Decides which overlapping pairs Bullet stores at all. It applies just the rules that hold as
// long as both objects stay placed as they are; the others are left to the dispatcher, since a
// pair refused here isn't offered again while the boxes go on overlapping.
class BroadphaseFilter : public btOverlapFilterCallback {
public:
    explicit BroadphaseFilter(const World* world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return world_->BroadphaseAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                         static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

private:
    const World* world_;
};

// Room Bullet's growing lists get when the world is made, so a crowd of ragdolls falling mid-play fits in
// what is there (a list Bullet has grown keeps its room; these are the first high-water marks).
constexpr int kRoomBodies = 1024;
constexpr int kRoomConstraints = 1024;
constexpr int kRoomContacts = 4096;
constexpr int kRoomPairs = 4096;

/// Applies the rules that can change at run time (layers, kinematic, triggers) to every pair, each step.
class FilteringDispatcher : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* config, const World* world)
        : btCollisionDispatcher(config), world_(world) {
        m_manifoldsPtr.reserve(kRoomContacts);
    }
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // Bullet's own first test, without the call: most pairs are of figures lying asleep.
        if (!a->isActive() && !b->isActive()) return false;
        return btCollisionDispatcher::needsCollision(a, b) && world_->PairAllowed(a, b);
    }

private:
    const World* world_;
};

/// The solver with its working lists sized for a crowd at once.
class RoomySolver : public btSequentialImpulseConstraintSolver {
public:
    RoomySolver() {
        m_tmpSolverBodyPool.reserve(kRoomBodies);
        m_tmpSolverContactConstraintPool.reserve(kRoomContacts);
        m_tmpSolverNonContactConstraintPool.reserve(kRoomConstraints * 3);
        m_tmpSolverContactFrictionConstraintPool.reserve(kRoomContacts * 2);
        m_tmpSolverContactRollingFrictionConstraintPool.reserve(kRoomContacts);
        m_orderTmpConstraintPool.reserve(kRoomContacts);
        m_orderNonContactConstraintPool.reserve(kRoomConstraints * 3);
        m_orderFrictionConstraintPool.reserve(kRoomContacts * 2);
        m_tmpConstraintSizesPool.reserve(kRoomConstraints);
    }
};

/// The dynamics world with its object and constraint lists sized the same way.
class RoomyDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    RoomyDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                       btConstraintSolver* solver, btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
        m_collisionObjects.reserve(kRoomBodies * 2);
        m_nonStaticRigidBodies.reserve(kRoomBodies);
        m_constraints.reserve(kRoomConstraints);
        m_sortedConstraints.reserve(kRoomConstraints);
        getSimulationIslandManager()->getUnionFind().reset(kRoomBodies * 2);
    }

protected:
    /// Bullet's own pass damps and predicts every free body, asleep or not; a sleeping one has no velocity
    /// (Bullet zeroes it as the body falls asleep), so it is left out: a field of fallen figures costs
    /// nothing here. Its predicted pose stays its pose, which Bullet set as it last moved.
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); i++) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }
};

/// Grows the pair cache's list and hash table once, to room for `pairs`, with stand-in proxies that
/// leave again at once (the cache's own growth step is private to it).
void GrowPairCache(btOverlappingPairCache* cache, int pairs) {
    std::vector<btBroadphaseProxy> proxies(static_cast<size_t>(pairs) + 1);
    for (size_t i = 0; i < proxies.size(); ++i)
        proxies[i].m_uniqueId = static_cast<int>(i) + 1;
    for (int i = 0; i < pairs; ++i)
        cache->addOverlappingPair(&proxies[0], &proxies[static_cast<size_t>(i) + 1]);
    for (int i = 0; i < pairs; ++i)
        cache->removeOverlappingPair(&proxies[0], &proxies[static_cast<size_t>(i) + 1], nullptr);
}

}  // namespace

// ---- state ----------------------------------------------------------------------------------------

BodyState::BodyState() {
    InstallBulletHooks();  // a body may be made before the first world: its blocks must be ours too
    compound = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, compound.get(), btVector3(1, 1, 1) / 6.0f);
    rb = std::make_unique<btRigidBody>(info);
    rb->setUserIndex(kBodyProxy);
    rb->setUserPointer(this);
    rb->setDamping(0, 0);
    rb->setSleepingThresholds(kSleepLinear, kSleepAngular);
    StockBlocks();
}
BodyState::~BodyState() = default;

JointState::JointState() = default;
JointState::~JointState() = default;

// ---- world ----------------------------------------------------------------------------------------

World::World() {
    InstallBulletHooks();
    StockBlocks();
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<FilteringDispatcher>(config_.get(), this);
    capsuleBox_ = std::make_unique<CapsuleBoxCollision::CreateFunc>();
    boxCapsule_ = std::make_unique<CapsuleBoxCollision::CreateFunc>();
    boxCapsule_->m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, capsuleBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, boxCapsule_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    GrowPairCache(broadphase_->getOverlappingPairCache(), kRoomPairs);  // before the filter, which reads real proxies
    filter_ = std::make_unique<BroadphaseFilter>(this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<RoomySolver>();
    dynamics_ = std::make_unique<RoomyDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     config_.get());
    dynamics_->setGravity(btVector3(0, -9.81f, 0));
    dynamics_->getSolverInfo().m_numIterations = kSolverIterations;
    // Bullet refreshes the bounds of awake objects only: every move of ours (a pose synced, a collider
    // placed, a body woken) refreshes its own, so sleeping, dozing and static objects cost nothing a step.
    dynamics_->setForceUpdateAllAabbs(false);
    gDeactivationTime = kSleepAfter;  // Bullet keeps this one setting process-wide
    placed_.reserve(512);
    bodies_.reserve(512);
    awake_.reserve(512);
    dirtyColliders_.reserve(64);
    dirtyBodies_.reserve(32);
    colliderBatch_.reserve(64);
    bodyBatch_.reserve(32);
    compoundsToRebuild_.reserve(32);
}

World::~World() {
    // Components normally leave before the world does; anything left is taken out of Bullet first.
    for (JointState* j : joints_)
        DropConstraint(j);
    for (BodyState* b : bodies_) {
        if (!b->dormant) dynamics_->removeRigidBody(b->rb.get());
        b->inWorld = false;
        b->dormant = false;
    }
    for (ColliderState* s : placed_) {
        if (s->object && s->object->getBroadphaseHandle()) dynamics_->removeCollisionObject(s->object.get());
        s->placed = false;
    }
}

// Walks from the transform up to its root. The chain key changes when an ancestor is swapped or
// added, the pose key also when a transform on the way is written, as its version enters the hash.
// Depth counts the transform itself, so a root has 1 and its child 2. Addresses serve as
// identities, so keys mean something just within one run.
World::Keys World::KeysOf(const Transform* t) {
    Keys k{0x51ED270B27A4C3F1ull, 0x2545F4914F6CDD1Dull, 0};
    for (; t; t = t->parent()) {
        auto id = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t));
        k.chain = Mix(k.chain, id);
        k.pose = Mix(Mix(k.pose, id), t->version());
        ++k.depth;
    }
    return k;
}

// ---- notifications --------------------------------------------------------------------------------

void World::MarkCollider(Collider* c) {
    // Only queues; ProcessDirty does the work. The flag keeps a collider from being queued twice
    // however often it is marked.
    ColliderState* s = c->state_.get();
    if (s->queued) return;
    s->queued = true;
    dirtyColliders_.push_back(s);
}

void World::ForgetCollider(Collider* c) {
    // Taken out of Bullet first, then out of the queue, so that neither placed_ nor
    // dirtyColliders_ points to the state once the component goes.
    ColliderState* s = c->state_.get();
    Unplace(s);
    if (s->queued) {
        std::erase(dirtyColliders_, s);
        s->queued = false;
    }
}

void World::MarkBody(Rigidbody* r) {
    BodyState* b = r->state_.get();
    if (b->queued) return;
    b->queued = true;
    dirtyBodies_.push_back(b);
}

// Unlinks the body from the world's lists before its state goes. With rescan the colliders below
// it are queued, to find another body further up or to become static.
void World::ForgetBody(Rigidbody* r, bool rescan) {
    BodyState* b = r->state_.get();
    if (b->inWorld) RemoveBody(b);
    if (b->queued) {
        std::erase(dirtyBodies_, b);
        b->queued = false;
    }
    // Has to follow RemoveBody, which takes colliders off the body and may thereby queue its
    // compound again.
    std::erase(compoundsToRebuild_, b);
    for (JointState* j : joints_)
        if (j->a == b || j->b == b) DropConstraint(j);
    // Colliders below it now belong to another body or none.
    if (GameObject* g = r->gameObject(); g && rescan)
        for (Collider* c : g->GetComponentsInChildren<Collider>(false))
            MarkCollider(c);
}

void World::EnterWorld(BodyState* b) {
    Rigidbody* r = b->owner;
    // The masks let everything through, because layers and body rules are decided by the two
    // filters. Adding a body also gives it the world's gravity unless its flags forbid that.
    dynamics_->addRigidBody(b->rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (r->isKinematic()) {
        // A kinematic body must not fall asleep, since its transform may start moving it at any
        // step.
        b->rb->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // The forced call is needed after a kinematic spell: Bullet's plain setActivationState
        // doesn't leave DISABLE_DEACTIVATION.
        b->rb->forceActivationState(ACTIVE_TAG);
        b->rb->setDeactivationTime(0);
        if (!r->useGravity()) b->rb->setGravity(btVector3(0, 0, 0));
    }
}

// Expects the pose of the centre of mass, not of the object. What happens depends on the body
// type: a kinematic one sweeps to the new pose, a dynamic one jumps there.
void World::MoveBodyTo(BodyState* b, const btTransform& xf) {
    btRigidBody* rb = b->rb.get();
    if (b->owner->isKinematic()) {
        // Moved by its transform: Bullet derives the velocity that pushes what it meets.
        rb->setWorldTransform(xf);
        // Bullet takes the velocity from the gap between these two transforms. A move of 0.1 m in
        // a step of 0.02 s pushes at 5 m/s; a move of 12 m is over the limit, so both are set
        // equal and the gap is zero.
        if ((xf.getOrigin() - rb->getInterpolationWorldTransform().getOrigin()).length() > kKinematicTeleport)
            rb->setInterpolationWorldTransform(xf);
    } else {
        rb->setCenterOfMassTransform(xf);  // a teleport: the velocity is kept
        rb->activate(true);
    }
}

void World::BodyTypeChanged(Rigidbody* r) {
    BodyState* b = r->state_.get();
    if (!b->inWorld) return;
    dormancyDirty_ = true;
    if (b->dormant) {
        ApplyBodyType(b);
        Wake(b);
    } else {
        // Bullet keeps static, kinematic and dynamic bodies in different lists: take it out and back in.
        dynamics_->removeRigidBody(b->rb.get());
        ApplyBodyType(b);
        EnterWorld(b);
    }
    // The pose stays where it is: no velocity is derived from the switch.
    b->rb->setInterpolationWorldTransform(b->rb->getWorldTransform());
    dynamics_->updateSingleAabb(b->rb.get());
    // Hollow meshes are allowed on kinematic bodies only.
    for (ColliderState* s : b->children)
        if (s->isMesh) MarkCollider(s->owner);
    ++b->generation;
    jointsDirty_ = true;
}

void World::BodyMassChanged(Rigidbody* r) {
    BodyState* b = r->state_.get();
    if (b->inWorld) ApplyMass(b);
}

// PairAllowed reads the current settings by itself; what has to go are the contacts cached under
// the old ones.
void World::BodyFilterChanged(Rigidbody* r) {
    BodyState* b = r->state_.get();
    if (b->inWorld) CleanBodyPairs(b);
}

// Registers the joint once and marks it for rebuilding. framesValid is left as it is, so a rebuild
// keeps the stored frames unless they were invalidated elsewhere.
void World::MarkJoint(Joint* j) {
    JointState* s = j->state_.get();
    s->dirty = true;
    if (!s->registered) {
        s->registered = true;
        joints_.push_back(s);
    }
    jointsDirty_ = true;
}

void World::ForgetJoint(Joint* j) {
    JointState* s = j->state_.get();
    DropConstraint(s);
    if (s->registered) {
        std::erase(joints_, s);
        s->registered = false;
    }
}

// ---- bringing Bullet up to date -------------------------------------------------------------------

void World::Flush() {
    FlushWith(true);
}

void World::FlushForQuery() {
    FlushWith(false);
}

void World::FlushWith(bool layers) {
    if (flushing_) return;
    flushing_ = true;
    ProcessDirty();
    SyncPoses(layers);
    flushing_ = false;
}

void World::ProcessDirty() {
    for (int round = 0; round < 8 && (!dirtyBodies_.empty() || !dirtyColliders_.empty()); ++round) {
        bodyBatch_.swap(dirtyBodies_);
        for (BodyState* b : bodyBatch_) {
            b->queued = false;
            const bool want = b->owner->isActiveAndEnabled();
            if (want && !b->inWorld) {
                AddBody(b);
            } else if (!want && b->inWorld) {
                RemoveBody(b);
            }
        }
        bodyBatch_.clear();
        colliderBatch_.swap(dirtyColliders_);
        for (ColliderState* s : colliderBatch_) {
            s->queued = false;
            Place(s);
        }
        colliderBatch_.clear();
    }
    for (size_t i = 0; i < compoundsToRebuild_.size(); ++i)
        if (compoundsToRebuild_[i]->compoundDirty) RebuildCompound(compoundsToRebuild_[i]);
    compoundsToRebuild_.clear();
    if (jointsDirty_) UpdateJoints();
    if (dormancyDirty_) UpdateDormancy();
}

bool World::ShouldBeDormant(const BodyState* b) const {
    return b->owner->isKinematic() && b->children.empty() && b->followers == 0 && b->dynamicPartners == 0;
}

void World::UpdateDormancy() {
    dormancyDirty_ = false;
    for (BodyState* b : bodies_) {
        const bool dormant = ShouldBeDormant(b);
        if (dormant == b->dormant) continue;
        if (dormant) {
            Doze(b);
        } else {
            Wake(b);
        }
    }
}

void World::Doze(BodyState* b) {
    if (b->dormant) return;
    b->dormant = true;
    awakeDirty_ = true;
    for (JointState* j : b->joints)
        if (!j->parked) {
            dynamics_->removeConstraint(j->constraint.get());
            j->parked = true;
        }
    btRigidBody* rb = b->rb.get();
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    dynamics_->removeRigidBody(rb);
}

void World::Wake(BodyState* b) {
    if (!b->dormant) return;
    b->dormant = false;
    awakeDirty_ = true;
    btRigidBody* rb = b->rb.get();
    b->stamp = b->owner->transform()->poseStamp();
    const Keys k = KeysOf(b->owner->transform());
    if (k.chain != b->chainKey || k.depth != b->depth) sortBodies_ = true;
    b->chainKey = k.chain;
    b->poseKey = k.pose;
    b->depth = k.depth;
    b->layer = b->owner->gameObject()->layer;
    const btTransform xf = BodyTransformFromObject(b);
    rb->setWorldTransform(xf);
    rb->setInterpolationWorldTransform(xf);
    b->lastWritten = xf;
    EnterWorld(b);
    dynamics_->updateSingleAabb(rb);
    for (JointState* j : b->joints) {
        if (!j->parked || (j->a && j->a->dormant) || (j->b && j->b->dormant)) continue;
        dynamics_->addConstraint(j->constraint.get(), j->noCollide);
        j->parked = false;
    }
    dormancyDirty_ = true;  // it may doze again at the end of this flush
}

// Gives the nearest body at or above the collider. A Rigidbody that is not in the world is passed
// over and the search goes on upwards, so a collider can belong to a grandparent's body.
BodyState* World::FindBody(Collider* c) const {
    for (Transform* t = c->transform(); t; t = t->parent()) {
        if (auto* r = t->gameObject()->GetComponent<Rigidbody>())
            if (r->state_->inWorld) return r->state_.get();
    }
    return nullptr;
}

void World::Place(ColliderState* s) {
    Unplace(s);
    Collider* c = s->owner;
    if (!c->isActiveAndEnabled()) return;
    BodyState* body = FindBody(c);
    const bool trigger = c->isTrigger();
    const bool concaveAllowed = !trigger && (!body || body->owner->isKinematic());
    const ColliderShapeDesc d = c->Describe();
    Transform* t = c->transform();
    const Vector3 scale = t->lossyScale();
    const bool isMesh =
        d.kind == ColliderShapeDesc::Kind::TriangleMesh || d.kind == ColliderShapeDesc::Kind::ConvexMesh;
    const bool meshChanged =
        isMesh && (d.mesh.get() != s->builtMesh || (d.mesh && d.mesh->version() != s->builtMeshVersion));
    const bool concaveChanged =
        d.kind == ColliderShapeDesc::Kind::TriangleMesh && s->shape && s->convex == concaveAllowed;
    if (s->shapeDirty || !s->shape || meshChanged || concaveChanged || !SameScale(scale, s->builtScale))
        BuildShape(s, d, scale, concaveAllowed);
    if (!s->shape) return;  // nothing usable to collide with; BuildShape said why

    s->transform = t;
    s->stamp = t->poseStamp();
    const Keys k = KeysOf(t);
    s->poseKey = k.pose;
    s->chainKey = k.chain;
    s->trigger = trigger;
    s->layer = c->gameObject()->layer;
    s->body = body;
    if (body) {
        Wake(body);  // something to collide with: back into Bullet before the shape joins it
        dormancyDirty_ = true;
    }
    if (body && trigger) ++body->followers;
    if (body && !trigger) {
        s->child = true;
        body->children.push_back(s);
        if (!body->compoundDirty) {
            body->compoundDirty = true;
            compoundsToRebuild_.push_back(body);
        }
    } else {
        s->child = false;
        if (!s->object) s->object = std::make_unique<btCollisionObject>();
        btCollisionObject* o = s->object.get();
        o->setCollisionShape(s->shape.get());
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setCollisionFlags(flags);
        o->setUserIndex(kStandaloneProxy);
        o->setUserPointer(s);
        ApplyMaterial(o, c->material());
        btTransform xf = ToBt(t->TransformPoint(s->localCenter), t->rotation());
        o->setWorldTransform(xf);
        o->setInterpolationWorldTransform(xf);
        dynamics_->addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        // A solid static collider counts as asleep, as Bullet's own static bodies do, so that a sleeping
        // body lying on it costs no contact test per step. Triggers stay awake: they report what enters.
        o->forceActivationState(trigger ? ACTIVE_TAG : ISLAND_SLEEPING);
    }
    s->placed = true;
    s->placedIndex = placed_.size();
    placed_.push_back(s);
    if (s->isMesh) ++placedMeshes_;
}

// Walks the contact manifolds and wakes the bodies that share a contact point with the object.
// Pairs whose boxes merely overlap have no points and are left asleep, as are static and kinematic
// objects.
void World::WakeTouching(const btCollisionObject* o) {
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == o   ? m->getBody1()
                                         : m->getBody1() == o ? m->getBody0()
                                                              : nullptr;
        if (other && m->getNumContacts() > 0 && !other->isStaticOrKinematicObject())
            const_cast<btCollisionObject*>(other)->activate(true);
    }
}

void World::Unplace(ColliderState* s) {
    if (!s->placed) return;
    // Whatever rests on a collider that goes (or turns into a trigger) must not hang asleep in the air.
    if (s->child)
        WakeTouching(s->body->rb.get());
    else if (s->object)
        WakeTouching(s->object.get());
    if (s->child) {
        BodyState* b = s->body;
        std::erase(b->children, s);
        // Take the shape out now: it may be freed before the body's shape is rebuilt.
        b->compound->removeChildShape(s->shape.get());
        if (b->direct) {
            b->direct = false;
            b->rb->setCollisionShape(b->compound.get());
        }
        if (!b->compoundDirty) {
            b->compoundDirty = true;
            compoundsToRebuild_.push_back(b);
        }
    } else if (s->object && s->object->getBroadphaseHandle()) {
        dynamics_->removeCollisionObject(s->object.get());
    }
    if (s->body) {
        if (!s->child) --s->body->followers;
        dormancyDirty_ = true;
    }
    s->child = false;
    s->body = nullptr;
    s->childIndex = -1;
    s->placed = false;
    if (s->isMesh) --placedMeshes_;
    const size_t i = s->placedIndex;
    placed_[i] = placed_.back();
    placed_[i]->placedIndex = i;
    placed_.pop_back();
}

// Bullet holds one sliding friction per object, so dynamicFriction is the one passed on.
// Bounciness is kept to 0..1, since more than 1 would add energy at each bounce. User indices 2
// and 3 carry the combine modes to the callbacks.
void World::ApplyMaterial(btCollisionObject* o, const PhysicMaterial& m) const {
    o->setFriction(std::max(0.0f, m.dynamicFriction));
    o->setRestitution(std::clamp(m.bounciness, 0.0f, 1.0f));
    o->setRollingFriction(std::max(0.0f, m.rollingFriction));
    o->setUserIndex2(static_cast<int>(m.frictionCombine));
    o->setUserIndex3(static_cast<int>(m.bounceCombine));
}

void World::AddBody(BodyState* b) {
    Rigidbody* r = b->owner;
    b->transform = r->transform();
    b->stamp = r->transform()->poseStamp();
    const Keys k = KeysOf(r->transform());
    b->poseKey = k.pose;
    b->chainKey = k.chain;
    b->depth = k.depth;
    b->sequence = ++bodySequence_;
    // Room for a few parts and joints now, so a body that gains them mid-play (a ragdoll switched on)
    // does not allocate.
    b->children.reserve(4);
    b->joints.reserve(4);
    b->layer = r->gameObject()->layer;
    ApplyBodyType(b);
    btTransform xf = BodyTransformFromObject(b);
    b->rb->setWorldTransform(xf);
    b->rb->setInterpolationWorldTransform(xf);
    EnterWorld(b);
    b->inWorld = true;
    b->dormant = false;
    dormancyDirty_ = true;
    awakeDirty_ = true;
    bodies_.push_back(b);
    sortBodies_ = true;
    if (!b->compoundDirty) {
        b->compoundDirty = true;
        compoundsToRebuild_.push_back(b);
    }
    jointsDirty_ = true;
    // Colliders on it or below it were static (or on another body) until now.
    for (Collider* c : r->gameObject()->GetComponentsInChildren<Collider>(false))
        MarkCollider(c);
}

void World::RemoveBody(BodyState* b) {
    for (JointState* j : joints_)
        if (j->a == b || j->b == b) DropConstraint(j);
    jointsDirty_ = true;
    // Its colliders and the triggers following it are placed again, on their own or on another body.
    for (size_t i = placed_.size(); i-- > 0;) {
        if (i >= placed_.size()) continue;
        ColliderState* s = placed_[i];
        if (s->body != b) continue;
        Unplace(s);
        MarkCollider(s->owner);
    }
    if (!b->dormant) dynamics_->removeRigidBody(b->rb.get());
    b->inWorld = false;
    b->dormant = false;
    awakeDirty_ = true;
    std::erase(bodies_, b);
}

// Brings flags, gravity, frozen axes and mass in line with the component. BodyTypeChanged and
// AddBody both call it while the body is outside Bullet's world.
void World::ApplyBodyType(BodyState* b) {
    Rigidbody* r = b->owner;
    btRigidBody* rb = b->rb.get();
    int flags = rb->getCollisionFlags();
    if (r->isKinematic()) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    rb->setCollisionFlags(flags);
    int bodyFlags = rb->getFlags();
    if (r->useGravity()) {
        bodyFlags &= ~BT_DISABLE_WORLD_GRAVITY;
        rb->setFlags(bodyFlags);
        rb->setGravity(dynamics_->getGravity());
    } else {
        // Without this flag a later addRigidBody or a change of the world's gravity would give the
        // body gravity again.
        bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
        rb->setFlags(bodyFlags);
        rb->setGravity(btVector3(0, 0, 0));
    }
    rb->setLinearFactor(ToBt(FreezeMaskLinear(r->constraints())));
    rb->setAngularFactor(ToBt(FreezeMaskAngular(r->constraints())));
    ApplyMass(b);
}

void World::ApplyMass(BodyState* b) {
    Rigidbody* r = b->owner;
    btRigidBody* rb = b->rb.get();
    if (r->isKinematic()) {
        // Bullet reads a mass of zero as immovable; contacts then don't push the body, and its
        // pose comes from the transform.
        rb->setMassProps(0, btVector3(0, 0, 0));
        rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->updateInertiaTensor();
        return;
    }
    const float mass = r->mass();
    btVector3 inertia(0, 0, 0);
    float volume = 0;
    for (ColliderState* s : b->children)
        volume += s->volume;
    if (b->children.empty()) {
        inertia = btVector3(1, 1, 1) * (mass / 6.0f);  // as a unit cube
    } else {
        const float share = 1.0f / static_cast<float>(b->children.size());
        for (ColliderState* s : b->children) {
            // Colliders count as equally dense: a mass of 10 over volumes 1 and 4 splits into 2
            // and 8. Without volume the mass is split evenly.
            const float m = volume > 0 ? mass * s->volume / volume : mass * share;
            btVector3 li(0, 0, 0);
            // A body that has just turned from kinematic to dynamic can still have a hollow mesh
            // here, until ProcessDirty replaces it by a hull. Bullet can't compute an inertia for
            // such a shape, so it adds just its offset.
            if (s->convex) s->shape->calculateLocalInertia(m, li);
            const Vector3 d = s->relPos - b->com;
            // The parallel axis rule: a part of mass 2 lying 3 m up the y axis adds 18 about x and
            // z and nothing about y.
            inertia +=
                li + btVector3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y) * m;
        }
    }
    rb->setMassProps(mass, inertia);
    // setMassProps changes the local inertia; this derives the one in world axes that the solver
    // uses.
    rb->updateInertiaTensor();
}

// Bullet's pose sits at the centre of mass, the transform's at the object's origin. With the
// object at (0, 5, 0), unrotated, and com (0, 1, 0) the result is (0, 6, 0). WriteBack does the
// reverse.
btTransform World::BodyTransformFromObject(const BodyState* b) const {
    const Transform* t = b->owner->transform();
    const Quaternion r = t->rotation();
    return ToBt(t->position() + r * b->com, r);
}

// Gathers the colliders of a body into one shape, then refreshes what depends on it: centre of
// mass, mass, pose, contacts and joints. It reads the current transforms, so a change to a child's
// offset needs no extra bookkeeping.
void World::RebuildCompound(BodyState* b) {
    b->compoundDirty = false;
    btCompoundShape* cs = b->compound.get();
    // Taken from the end so that no remaining child has to move.
    while (cs->getNumChildShapes() > 0)
        cs->removeChildShapeByIndex(cs->getNumChildShapes() - 1);
    const Transform* bt = b->owner->transform();
    const Vector3 bp = bt->position();
    const Quaternion inv = glm::inverse(bt->rotation());
    float volume = 0;
    Vector3 weighted{0, 0, 0};
    for (ColliderState* s : b->children) {
        const Transform* ct = s->owner->transform();
        // Measured in the body's rotated axes but in world metres, so the body's scale is already
        // included and must not be applied again.
        s->relPos = inv * (ct->TransformPoint(s->localCenter) - bp);
        s->relRot = glm::normalize(inv * ct->rotation());
        volume += s->volume;
        weighted += s->relPos * s->volume;
    }
    // The mean weighted by volume: volume 1 at x = 0 and volume 3 at x = 4 put the centre at x =
    // 3. Without volume it falls back to the object's origin.
    b->com = volume > 0 ? weighted / volume : Vector3(0, 0, 0);
    // A lone collider centred on the body and turned with it needs no compound: Bullet's compound pairs
    // allocate as they come and go, plain shapes do not.
    b->direct = b->children.size() == 1 && Quat::Angle(b->children.front()->relRot, Quat::identity) < 1e-3f;
    if (b->direct) {
        // With the centre of mass in the collider's centre the offset vanishes, which is why the
        // test above looks at the rotation alone.
        b->com = b->children.front()->relPos;
        b->children.front()->childIndex = 0;
        b->rb->setCollisionShape(b->children.front()->shape.get());
    } else {
        for (size_t i = 0; i < b->children.size(); ++i) {
            ColliderState* s = b->children[i];
            // Bullet takes the origin of a body's shape as its centre of mass, so children are
            // shifted by it. Their index follows the order of children, by which Resolve finds the
            // collider of a contact.
            cs->addChildShape(ToBt(s->relPos - b->com, s->relRot), s->shape.get());
            s->childIndex = static_cast<int>(i);
        }
        cs->recalculateLocalAabb();
        b->rb->setCollisionShape(cs);
    }
    // A Bullet body has a single material, so the first child's stands for the whole body.
    if (!b->children.empty()) ApplyMaterial(b->rb.get(), b->children.front()->owner->material());
    ApplyMass(b);
    // Same object pose, new centre of mass: no velocity is derived from the change.
    btTransform xf = BodyTransformFromObject(b);
    b->rb->setWorldTransform(xf);
    b->rb->setInterpolationWorldTransform(xf);
    // Tells WriteBack that this pose already matches the transform.
    b->lastWritten = xf;
    if (b->inWorld) {
        // Cached contacts hold child indices and local points of the old shape.
        CleanBodyPairs(b);
        dynamics_->updateSingleAabb(b->rb.get());
        if (!b->owner->isKinematic()) b->rb->activate(true);  // its shape changed under it
    }
    // Joint frames are relative to the centre of mass, so constraints made before this are out of
    // date.
    ++b->generation;
    jointsDirty_ = true;
}

// Frees the contacts cached for the object but keeps its pairs, so Bullet tests them afresh in the
// next step. An object outside the world has no handle and is left alone.
void World::CleanPairs(btCollisionObject* o) {
    if (btBroadphaseProxy* h = o->getBroadphaseHandle())
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(h, dispatcher_.get());
}

// Triggers that follow the body are objects of their own and have to be cleaned separately.
void World::CleanBodyPairs(BodyState* b) {
    CleanPairs(b->rb.get());
    for (ColliderState* s : placed_)
        if (s->body == b && !s->child && s->object) CleanPairs(s->object.get());
}

void World::SortBodies() {
    // Parents before children, so that writing a child's world pose sees its parent's new pose.
    std::sort(bodies_.begin(), bodies_.end(), [](const BodyState* l, const BodyState* r) {
        return l->depth != r->depth ? l->depth < r->depth : l->sequence < r->sequence;
    });
    sortBodies_ = false;
    awakeDirty_ = true;
}

const std::vector<BodyState*>& World::Awake() {
    if (!awakeDirty_) return awake_;
    awakeDirty_ = false;
    awake_.clear();
    for (BodyState* b : bodies_)
        if (!b->dormant) awake_.push_back(b);
    return awake_;
}

void World::SyncPoses(bool layers) {
    // Queries come in bursts (a view cone casts dozens of rays a frame); when no transform anywhere was
    // written since the last pass and nothing is queued, only layers and edited meshes can have changed.
    const uint64_t writes = Transform::writeCount();
    if (writes == syncedWrites_ && !sortBodies_ && dirtyColliders_.empty() && dirtyBodies_.empty() &&
        compoundsToRebuild_.empty()) {
        SyncLayersAndMeshes(layers);
        return;
    }
    syncedWrites_ = writes;
    ++posePass_;
    for (BodyState* b : Awake()) {
        if (layers) SyncLayer(b);
        // Unchanged stamp: neither the pose nor the parent chain changed since the keys were taken.
        const uint64_t stamp = b->transform->poseStamp();
        if (stamp == b->stamp) continue;
        b->stamp = stamp;
        const Keys k = KeysOf(b->owner->transform());
        b->passChain = k.chain;
        b->passPose = k.pose;
        b->passNumber = posePass_;
        if (k.chain != b->chainKey) {
            b->chainKey = k.chain;
            b->depth = k.depth;
            sortBodies_ = true;
        }
        if (k.pose == b->poseKey) continue;
        b->poseKey = k.pose;
        if (b->written) continue;  // our own write-back
        const btTransform xf = BodyTransformFromObject(b);
        MoveBodyTo(b, xf);
        b->lastWritten = xf;
        dynamics_->updateSingleAabb(b->rb.get());
    }
    if (sortBodies_) SortBodies();

    for (size_t i = 0; i < placed_.size(); ++i) {
        ColliderState* s = placed_[i];
        if ((layers || s->isMesh) && SyncLayerAndMesh(s, layers)) continue;  // rebuilt, pose and all
        const uint64_t stamp = s->transform->poseStamp();
        if (stamp == s->stamp) continue;
        Collider* c = s->owner;
        Transform* t = c->transform();
        s->stamp = stamp;
        // A collider on its body's own object has the keys the body pass just worked out.
        const BodyState* own = s->child && s->body && s->body->passNumber == posePass_ &&
                                       c->gameObject() == s->body->owner->gameObject()
                                   ? s->body
                                   : nullptr;
        const Keys k = own ? Keys{own->passChain, own->passPose, 0} : KeysOf(t);
        if (k.chain != s->chainKey) {  // moved in the hierarchy: its body may have changed
            MarkCollider(c);
            continue;
        }
        if (k.pose == s->poseKey) continue;
        s->poseKey = k.pose;
        if (!SameScale(t->lossyScale(), s->builtScale)) {
            s->shapeDirty = true;
            MarkCollider(c);
            continue;
        }
        if (s->child) {
            // Only a collider on another object than its body's can move relative to the body.
            BodyState* b = s->body;
            if (c->gameObject() == b->owner->gameObject()) continue;
            const Transform* bt = b->owner->transform();
            const Quaternion inv = glm::inverse(bt->rotation());
            const Vector3 relPos = inv * (t->TransformPoint(s->localCenter) - bt->position());
            const Quaternion relRot = glm::normalize(inv * t->rotation());
            if (Vec3::SqrMagnitude(relPos - s->relPos) < 1e-12f &&
                std::abs(glm::dot(relRot, s->relRot)) > 1 - 1e-7f)
                continue;
            s->relPos = relPos;
            s->relRot = relRot;
            if (b->direct) {
                if (!b->compoundDirty) {
                    b->compoundDirty = true;
                    compoundsToRebuild_.push_back(b);
                }
                continue;
            }
            b->compound->updateChildTransform(s->childIndex, ToBt(relPos - b->com, relRot), true);
            if (b->inWorld) dynamics_->updateSingleAabb(b->rb.get());
        } else {
            btTransform xf = ToBt(t->TransformPoint(s->localCenter), t->rotation());
            s->object->setWorldTransform(xf);
            s->object->setInterpolationWorldTransform(xf);
            dynamics_->updateSingleAabb(s->object.get());
        }
    }
    if (!dirtyColliders_.empty() || !dirtyBodies_.empty() || !compoundsToRebuild_.empty()) ProcessDirty();
}

void World::SyncLayersAndMeshes(bool layers) {
    if (layers)
        for (BodyState* b : Awake())
            SyncLayer(b);
    if (layers || placedMeshes_ > 0)
        for (ColliderState* s : placed_)
            if (layers || s->isMesh) SyncLayerAndMesh(s, layers);
    if (!dirtyColliders_.empty()) ProcessDirty();
}

void World::SyncLayer(BodyState* b) {
    const int layer = b->owner->gameObject()->layer;
    if (layer == b->layer) return;
    b->layer = layer;
    // Contacts made under the old layer go at once; PairAllowed reads the new one from now on.
    CleanPairs(b->rb.get());
}

bool World::SyncLayerAndMesh(ColliderState* s, bool layers) {
    Collider* c = s->owner;
    if (layers) {
        const int layer = c->gameObject()->layer;
        if (layer != s->layer) {
            s->layer = layer;
            if (s->object) CleanPairs(s->object.get());
        }
    }
    if (!s->isMesh) return false;
    const ColliderShapeDesc d = c->Describe();
    if (d.mesh.get() == s->builtMesh && !(d.mesh && d.mesh->version() != s->builtMeshVersion)) return false;
    s->shapeDirty = true;
    MarkCollider(c);
    return true;
}

// ---- the step -------------------------------------------------------------------------------------

void World::Step(float dt) {
    if (dt <= 0) return;
    Flush();
    ApplyPending();
    dynamics_->stepSimulation(dt, 0, dt);
    AfterStep(dt);
    WriteBack();
    // No game code ran since the flush above, so no layer can have changed: only poses.
    FlushWith(false);
    for (BodyState* b : Awake()) {
        b->written = false;
        b->moved = false;
    }
    GatherContacts();
    tracker_.Finish();
}

void World::ApplyPending() {
    for (BodyState* b : bodies_) {
        if (b->dormant && !b->hasMovePosition && !b->hasMoveRotation) continue;
        Rigidbody* r = b->owner;
        btRigidBody* rb = b->rb.get();
        if (b->hasMovePosition || b->hasMoveRotation) {
            Wake(b);
            const Transform* t = r->transform();
            const Quaternion rot = b->hasMoveRotation ? b->moveRotation : t->rotation();
            const Vector3 pos = b->hasMovePosition ? b->movePosition : t->position();
            MoveBodyTo(b, ToBt(pos + rot * b->com, rot));
            b->hasMovePosition = b->hasMoveRotation = false;
            b->moved = true;
        }
        if (r->isKinematic()) {
            b->force = b->torque = b->deltaV = b->deltaW = b->angularImpulse = Vec3::zero;
            b->preStepVelocity = FromBt(rb->getLinearVelocity());
            continue;
        }
        const bool pushed = b->force != Vec3::zero || b->torque != Vec3::zero || b->deltaV != Vec3::zero ||
                            b->deltaW != Vec3::zero || b->angularImpulse != Vec3::zero;
        if (pushed) {
            rb->activate(true);
            rb->applyCentralForce(ToBt(b->force));
            rb->applyTorque(ToBt(b->torque));
            rb->setLinearVelocity(rb->getLinearVelocity() + ToBt(b->deltaV) * rb->getLinearFactor());
            rb->setAngularVelocity(rb->getAngularVelocity() + ToBt(b->deltaW) * rb->getAngularFactor());
            rb->applyTorqueImpulse(ToBt(b->angularImpulse));
            b->force = b->torque = b->deltaV = b->deltaW = b->angularImpulse = Vec3::zero;
        }
        b->preStepVelocity = FromBt(rb->getLinearVelocity());
    }
}

void World::AfterStep(float dt) {
    for (BodyState* b : Awake()) {
        Rigidbody* r = b->owner;
        if (r->isKinematic()) continue;
        btRigidBody* rb = b->rb.get();
        if (!rb->isActive()) continue;
        btVector3 v = rb->getLinearVelocity() * rb->getLinearFactor();
        btVector3 w = rb->getAngularVelocity() * rb->getAngularFactor();
        if (r->drag() > 0) v /= 1 + r->drag() * dt;
        if (r->angularDrag() > 0) w /= 1 + r->angularDrag() * dt;
        const float maxW = r->maxAngularVelocity();
        if (w.length2() > maxW * maxW) w *= maxW / w.length();
        rb->setLinearVelocity(v);
        rb->setAngularVelocity(w);
    }
}

void World::WriteBack() {
    if (sortBodies_) SortBodies();
    for (BodyState* b : Awake()) {
        const bool kinematic = b->owner->isKinematic();
        if (kinematic && !b->moved) continue;
        const btTransform& xf = b->rb->getWorldTransform();
        // A free body below one written just before (parents come first) was carried along by that write:
        // it goes back where the simulation has it, or the next sync would take the carry for a teleport.
        // Only a body the simulation left where it was needs the look up its chain to tell.
        if (!b->moved && xf == b->lastWritten &&
            (kinematic || b->transform->poseStamp() == b->stamp ||
             KeysOf(b->owner->transform()).pose == b->poseKey))
            continue;
        const Quaternion rot = FromBt(xf.getRotation());
        Transform* t = b->owner->transform();
        t->SetPosition(FromBt(xf.getOrigin()) - rot * b->com);
        t->SetRotation(rot);
        b->lastWritten = xf;
        b->written = true;
        dynamics_->updateSingleAabb(b->rb.get());
    }
}

// Turns Bullet's contact points into touches between colliders. A manifold names two Bullet
// objects, and a body can be made of several colliders, so each point is resolved to its own pair.
void World::GatherContacts() {
    tracker_.Begin();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (!PairAllowed(o0, o1)) continue;  // a rule changed since the manifold was made
        Touch* touch = nullptr;
        const ColliderState* last0 = nullptr;
        const ColliderState* last1 = nullptr;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            ColliderState* s0 = Resolve(o0, pt.m_index0);
            ColliderState* s1 = Resolve(o1, pt.m_index1);
            if (!s0 || !s1 || s0 == s1) continue;
            // The solver also acts on points a little apart (it stops a body short of the surface):
            // a point it pushed on is a contact whatever its gap.
            const bool trigger = s0->trigger || s1->trigger;
            // Gaps up to kContactOffset count as touching. Triggers are judged by the gap alone,
            // since the solver exerts no impulse on them.
            if (pt.getDistance() > kContactOffset && (trigger || pt.getAppliedImpulse() <= 0)) continue;
            // Points of the same pair in a row share a touch; the tracker is asked again when the
            // pair changes.
            if (s0 != last0 || s1 != last1) {
                touch = &tracker_.Add(s0->owner, s1->owner, trigger);
                // Bodies asleep on each other (or on something static) get no stay callbacks, as a
                // sleeping body raises none; the pair stays touching, so no exit and enter follow.
                touch->quiet = !o0->isActive() && !o1->isActive();
                last0 = s0;
                last1 = s1;
                // The tracker may store the pair in the other order, so velocities and normals are
                // matched to its a and b, not to Bullet's bodies. A collider without a body counts
                // as standing still.
                const ColliderState* sa = touch->a == s0->owner ? s0 : s1;
                const ColliderState* sb = sa == s0 ? s1 : s0;
                const Vector3 va = sa->body ? sa->body->preStepVelocity : Vec3::zero;
                const Vector3 vb = sb->body ? sb->body->preStepVelocity : Vec3::zero;
                // The velocity of b as seen from a.
                touch->relativeVelocity = vb - va;
            }
            // Bullet's normal points from body1 toward body0.
            const Vector3 n = FromBt(pt.m_normalWorldOnB) * (touch->a == s0->owner ? 1.0f : -1.0f);
            // Points beyond the limit aren't stored, but their impulse is still added below.
            if (touch->count < Collision::kMaxContacts) {
                TouchPoint& tp = touch->points[static_cast<size_t>(touch->count++)];
                // The two surfaces may overlap or stand slightly apart, so the point midway
                // between them is reported.
                tp.point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
                tp.normal = n;
                tp.separation = pt.getDistance();
            }
            // The normal points toward a, so this sum is the push on a; b receives the opposite.
            touch->impulseOnA += n * pt.getAppliedImpulse();
        }
    }
}

// Finds the collider behind a contact point. For a compound, Bullet's index is the child's place,
// which RebuildCompound keeps equal to the place in children. An index out of range gives null and
// the caller skips the point.
ColliderState* World::Resolve(const btCollisionObject* o, int childIndex) const {
    if (o->getUserIndex() == kStandaloneProxy)
        return static_cast<ColliderState*>(const_cast<void*>(o->getUserPointer()));
    if (o->getUserIndex() == kBodyProxy) {
        auto* b = static_cast<const BodyState*>(o->getUserPointer());
        if (b->children.size() == 1) return b->children.front();  // the index may name a triangle
        if (childIndex >= 0 && childIndex < static_cast<int>(b->children.size()))
            return b->children[static_cast<size_t>(childIndex)];
    }
    return nullptr;
}

bool World::BroadphaseAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    const Side sa = SideOf(a);
    const Side sb = SideOf(b);
    if (!sa.ours || !sb.ours) return false;
    if (!sa.body && !sb.body) return false;  // bare colliders never meet each other
    return sa.body != sb.body;               // nor do parts of one body
}

// The full set of rules for a pair, asked by the dispatcher during a step and again by
// GatherContacts. The first three repeat the broadphase's, the rest read values that may change
// between steps.
bool World::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    const Side sa = SideOf(a);
    const Side sb = SideOf(b);
    if (!sa.ours || !sb.ours) return false;
    if (!sa.body && !sb.body) return false;
    if (sa.body == sb.body) return false;
    if (!sa.detect || !sb.detect) return false;
    if (LayersIgnored(sa.layer, sb.layer)) return false;
    // Solid pairs need a dynamic body: kinematic against static or kinematic makes no contact.
    if (!sa.trigger && !sb.trigger && !sa.dynamic && !sb.dynamic) return false;
    return true;
}

// ---- joints ---------------------------------------------------------------------------------------

void World::DropConstraint(JointState* j) {
    if (!j->constraint) return;
    if (!j->parked) dynamics_->removeConstraint(j->constraint.get());
    j->parked = false;
    if (j->a) std::erase(j->a->joints, j);
    if (j->b) std::erase(j->b->joints, j);
    j->constraint.reset();
    j->a = j->b = nullptr;
}

void World::UpdateJoints() {
    jointsDirty_ = false;
    for (JointState* j : joints_) {
        Joint* joint = j->owner;
        Rigidbody* own = joint->GetComponent<Rigidbody>();
        BodyState* a = own && own->state_->inWorld ? own->state_.get() : nullptr;
        Rigidbody* other = joint->connectedBody();
        BodyState* b = other && other->state_->inWorld ? other->state_.get() : nullptr;
        const bool want = joint->isActiveAndEnabled() && a && (!other || b) && a != b;
        const bool current = j->constraint && !j->dirty && j->a == a && j->b == b && a &&
                             j->genA == a->generation && j->genB == (b ? b->generation : 0);
        if (current) continue;
        DropConstraint(j);
        if (!want) {
            if (joint->isActiveAndEnabled() && !own && !j->warned) {
                j->warned = true;
                Debug::LogWarning("Joint on '{}' has no Rigidbody on its object; it holds nothing",
                                  joint->name());
            }
            continue;
        }
        BuildConstraint(j, a, b);
    }
    // A kinematic body holding a free one by a joint must follow its transform: it cannot doze.
    for (BodyState* b : bodies_)
        b->dynamicPartners = 0;
    for (JointState* j : joints_) {
        if (!j->constraint || !j->a || !j->b) continue;
        if (!j->a->owner->isKinematic()) ++j->b->dynamicPartners;
        if (!j->b->owner->isKinematic()) ++j->a->dynamicPartners;
    }
    dormancyDirty_ = true;
}

void World::BuildConstraint(JointState* j, BodyState* a, BodyState* b) {
    Joint* joint = j->owner;
    const Transform* ta = a->owner->transform();
    if (!j->framesValid) {
        // The joint frame in world space: x along the main axis (z for a hinge, Bullet's hinge axis).
        const Vector3 anchor = ta->TransformPoint(joint->anchor());
        Vector3 axis = Vec3::Normalized(ta->TransformDirection(joint->axis()));
        if (axis == Vec3::zero) axis = ta->TransformDirection(Vec3::right);
        Vector3 second = Vec3::up;
        if (auto* cj = dynamic_cast<CharacterJoint*>(joint)) second = ta->TransformDirection(cj->swingAxis());
        second -= axis * Vec3::Dot(second, axis);
        if (Vec3::SqrMagnitude(second) < 1e-8f) {
            second = std::abs(axis.y) < 0.9f ? Vec3::up : Vec3::right;
            second -= axis * Vec3::Dot(second, axis);
        }
        second = Vec3::Normalized(second);
        const Vector3 third = Vec3::Cross(axis, second);
        glm::mat3 basis;
        if (dynamic_cast<HingeJoint*>(joint)) {
            basis = glm::mat3(second, third, axis);
        } else {
            basis = glm::mat3(axis, second, third);
        }
        const Quaternion frameRot = glm::normalize(glm::quat_cast(basis));
        const Quaternion invA = glm::inverse(ta->rotation());
        j->posA = invA * (anchor - ta->position());
        j->rotA = glm::normalize(invA * frameRot);
        if (b) {
            const Transform* tb = b->owner->transform();
            const Quaternion invB = glm::inverse(tb->rotation());
            j->posB = invB * (anchor - tb->position());
            j->rotB = glm::normalize(invB * frameRot);
        } else {
            j->posB = anchor;
            j->rotB = frameRot;
        }
        j->framesValid = true;
    }
    j->dirty = false;
    btTransform frameA = ToBt(j->posA - a->com, j->rotA);
    const btTransform frameB = b ? ToBt(j->posB - b->com, j->rotB) : ToBt(j->posB, j->rotB);
    btRigidBody& rbB = b ? *b->rb : btTypedConstraint::getFixedBody();
    if (auto* cj = dynamic_cast<CharacterJoint*>(joint)) {
        // Bullet's twist is symmetric: turn frame A to the middle of the range and use half its width.
        const float low = std::min(cj->lowTwistLimit(), cj->highTwistLimit());
        const float high = std::max(cj->lowTwistLimit(), cj->highTwistLimit());
        const float mid = (low + high) * 0.5f;
        frameA.setRotation(frameA.getRotation() * btQuaternion(btVector3(1, 0, 0), mid * Mathf::Deg2Rad));
        auto c = std::make_unique<btConeTwistConstraint>(*a->rb, rbB, frameA, frameB);
        auto span = [](float deg) { return std::clamp(std::abs(deg), 1.0f, 177.0f) * Mathf::Deg2Rad; };
        c->setLimit(span(cj->swing2Limit()), span(cj->swing1Limit()), span((high - low) * 0.5f));
        j->constraint = std::move(c);
    } else if (auto* hj = dynamic_cast<HingeJoint*>(joint)) {
        auto c = std::make_unique<btHingeConstraint>(*a->rb, rbB, frameA, frameB);
        if (hj->useLimits()) {
            c->setLimit(std::min(hj->minLimit(), hj->maxLimit()) * Mathf::Deg2Rad,
                        std::max(hj->minLimit(), hj->maxLimit()) * Mathf::Deg2Rad);
        }
        j->constraint = std::move(c);
    } else {
        j->constraint = std::make_unique<btFixedConstraint>(*a->rb, rbB, frameA, frameB);
    }
    j->noCollide = !joint->enableCollision();
    j->parked = a->dormant || (b && b->dormant);
    if (!j->parked) dynamics_->addConstraint(j->constraint.get(), j->noCollide);
    a->joints.push_back(j);
    if (b) b->joints.push_back(j);
    if (!joint->enableCollision()) {
        CleanBodyPairs(a);
        if (b) CleanBodyPairs(b);
    }
    a->rb->activate(true);
    if (b) b->rb->activate(true);
    j->a = a;
    j->b = b;
    j->genA = a->generation;
    j->genB = b ? b->generation : 0;
}

// ---- settings -------------------------------------------------------------------------------------

Vector3 World::gravity() const {
    return FromBt(dynamics_->getGravity());
}

void World::SetGravity(const Vector3& g) {
    dynamics_->setGravity(ToBt(g));
    for (BodyState* b : bodies_)
        if (!b->owner->isKinematic() && b->owner->useGravity()) b->rb->activate(true);
}

// Keeps one 32-bit word per layer, with a bit for each layer it ignores. Both directions are set,
// so the pair can be asked in either order: layers 3 and 5 set bit 5 of word 3 and bit 3 of word
// 5.
void World::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Debug::LogError("IgnoreLayerCollision: layers must be 0..31, got {} and {}", a, b);
        return;
    }
    if (ignore) {
        ignoredLayers_[static_cast<size_t>(a)] |= 1u << b;
        ignoredLayers_[static_cast<size_t>(b)] |= 1u << a;
    } else {
        ignoredLayers_[static_cast<size_t>(a)] &= ~(1u << b);
        ignoredLayers_[static_cast<size_t>(b)] &= ~(1u << a);
    }
    // Drop the contact caches, so that no pair goes on from before the change.
    for (BodyState* body : bodies_)
        CleanPairs(body->rb.get());
    for (ColliderState* s : placed_)
        if (s->object) CleanPairs(s->object.get());
}

int World::awakeBodyCount() const {
    // `awake_` may still hold a body that left since the last pass: `bodies_` is always current.
    int n = 0;
    for (const BodyState* b : bodies_)
        n += !b->dormant && !b->owner->isKinematic() && b->rb->isActive() ? 1 : 0;
    return n;
}

bool World::LayersIgnored(int a, int b) const {
    // A layer outside 0..31 has no bit and collides with everything; the test also keeps the index
    // and the shift in range.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (ignoredLayers_[static_cast<size_t>(a)] >> b) & 1u;
}

}  // namespace PhysicsInternal

// ---- the module -----------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<PhysicsInternal::World>()) {}

PhysicsWorld::~PhysicsWorld() = default;

// Creates the module on first use, so the result is null only when no engine is current.
PhysicsWorld* PhysicsWorld::Get() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (auto* w = engine->GetModule<PhysicsWorld>()) return w;
    return engine->AddModule(std::make_unique<PhysicsWorld>());
}

// Unlike Get, this doesn't create the module, so asking has no side effect.
PhysicsWorld* PhysicsWorld::Find() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetModule<PhysicsWorld>() : nullptr;
}

// Other phases are ignored; the world advances by the fixed step whenever the engine runs its
// physics phase.
void PhysicsWorld::Run(EnginePhase phase) {
    if (phase == EnginePhase::PhysicsStep) world_->Step(Time::fixedDeltaTime);
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
    return {world_->bodyCount(), world_->colliderCount(), static_cast<int>(world_->touchingPairs()),
            world_->awakeBodyCount()};
}

// The total since the program began, over all worlds. The difference between two readings is the
// number of allocations in between.
uint64_t PhysicsWorld::bulletAllocationCount() {
    return PhysicsInternal::g_bulletAllocations.load(std::memory_order_relaxed);
}
