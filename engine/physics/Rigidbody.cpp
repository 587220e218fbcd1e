// Body settings, velocities and forces. Forces wait for the next step; settings reach Bullet at once.
#include "engine/physics/Rigidbody.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/World.h"

#include <algorithm>
#include <cmath>

using PhysicsInternal::FromBt;
using PhysicsInternal::ToBt;

namespace {
// Writes are split by when they take effect. Velocities and constraints go straight to the Bullet
// body inside `state_`, while forces, torques and move requests collect in other fields of that
// state for the next step. Mass, kinematic, gravity and detection changes are stored here first
// and then announced to the world, which has friend access to them. Kinematic bodies ignore
// velocity and force writes, and pose reads fall back to the transform while the body is outside
// the world.
constexpr float kMinMass = 1e-7f;

// Gives 0 for a frozen axis and 1 for a free one, so a plain product removes the frozen part: with
// FreezePositionY, (3, -2, 1) becomes (3, 0, 1).
Vector3 LinearMask(RigidbodyConstraints c) {
    return {HasAny(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasAny(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasAny(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}
Vector3 AngularMask(RigidbodyConstraints c) {
    return {HasAny(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasAny(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasAny(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<PhysicsInternal::BodyState>()) {
    state_->owner = this;
}

// The world's lists hold raw BodyState pointers, so they must let go here, before `state_` is
// freed as a member. Passing false skips the rescan of colliders, which must not run from a
// destructor.
Rigidbody::~Rigidbody() {
    if (state_->inWorld || state_->queued)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->internal().ForgetBody(this, false);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->internal().MarkBody(this);
}

// Makes the same MarkBody call as OnEnable, so the world has to tell from the component's state
// which way to go.
void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->internal().MarkBody(this);
}

void Rigidbody::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->internal().ForgetBody(this, true);
}

void Rigidbody::SetMass(float kg) {
    // This test must come first: std::max(kg, kMinMass) returns its first argument when kg is NaN,
    // so the clamp below would let it through.
    if (!std::isfinite(kg)) {
        Debug::LogWarning("Rigidbody '{}': mass {} is not a number; kept {}", name(), kg, mass_);
        return;
    }
    // Zero and negative masses end up at 1e-7, which keeps the division in AddForce's Impulse mode
    // finite for ordinary impulses.
    mass_ = std::max(kg, kMinMass);
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->internal().BodyMassChanged(this);
}

void Rigidbody::SetKinematic(bool on) {
    if (kinematic_ == on) return;
    kinematic_ = on;
    btRigidBody* rb = state_->rb.get();
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    rb->clearForces();
    // Forces queued before the switch would otherwise still be waiting for the next step. A
    // pending MovePosition or MoveRotation is left in place.
    state_->force = state_->torque = state_->deltaV = state_->deltaW = state_->angularImpulse = Vec3::zero;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->internal().BodyTypeChanged(this);
}

void Rigidbody::SetUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->internal().BodyTypeChanged(this);
}

void Rigidbody::SetDrag(float perSecond) {
    drag_ = std::isfinite(perSecond) ? std::max(0.0f, perSecond) : 0.0f;
}

void Rigidbody::SetAngularDrag(float perSecond) {
    angularDrag_ = std::isfinite(perSecond) ? std::max(0.0f, perSecond) : 0.0f;
}

// Negative limits become 0, and a non-finite one returns to 7, the member's initial value.
void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    maxAngularVelocity_ = std::isfinite(radiansPerSecond) ? std::max(0.0f, radiansPerSecond) : 7.0f;
}

Vector3 Rigidbody::velocity() const {
    return FromBt(state_->rb->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (kinematic_ || !Finite(v)) return;
    // Masked here because the velocity is written directly and must not start motion along a
    // frozen world axis.
    state_->rb->setLinearVelocity(ToBt(v * LinearMask(constraints_)));
    // A sleeping body would keep the new velocity without moving, so it is woken.
    if (state_->inWorld) state_->rb->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return FromBt(state_->rb->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (kinematic_ || !Finite(w)) return;
    state_->rb->setAngularVelocity(ToBt(w * AngularMask(constraints_)));
    if (state_->inWorld) state_->rb->activate(true);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    btRigidBody* rb = state_->rb.get();
    // The factors must be set before the velocities are multiplied by them below; that product
    // stops motion already under way on newly frozen axes.
    rb->setLinearFactor(ToBt(LinearMask(c)));
    rb->setAngularFactor(ToBt(AngularMask(c)));
    rb->setLinearVelocity(rb->getLinearVelocity() * rb->getLinearFactor());
    rb->setAngularVelocity(rb->getAngularVelocity() * rb->getAngularFactor());
    // The inverse inertia in world space carries the angular factor: refresh it.
    rb->updateInertiaTensor();
}

void Rigidbody::SetDetectCollisions(bool on) {
    if (detectCollisions_ == on) return;
    detectCollisions_ = on;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->internal().BodyFilterChanged(this);
}

Vector3 Rigidbody::position() const {
    if (!state_->inWorld) return transform()->position();
    const btTransform& xf = state_->rb->getWorldTransform();
    // Bullet's origin is the centre of mass, so the rotated offset is taken off to get the
    // object's own position. With com (0, 1, 0), no rotation and a Bullet origin of (0, 5, 0), the
    // result is (0, 4, 0).
    return FromBt(xf.getOrigin()) - FromBt(xf.getRotation()) * state_->com;
}

Quaternion Rigidbody::rotation() const {
    if (!state_->inWorld) return transform()->rotation();
    return FromBt(state_->rb->getWorldTransform().getRotation());
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (!state_->inWorld)
        return transform()->TransformPoint(Vec3::zero) + transform()->rotation() * state_->com;
    return FromBt(state_->rb->getCenterOfMassPosition());
}

// Reduces the four modes to two sums, a force and a velocity change, so calls in different modes
// can be mixed before a step. Mass is read at the time of the call: an Impulse of 10 on a 2 kg
// body adds 5 m/s to `deltaV`, and a later SetMass does not rescale it.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (kinematic_ || !Finite(force)) return;
    PhysicsInternal::BodyState& s = *state_;
    switch (mode) {
        case ForceMode::Force:
            s.force += force;
            break;
        case ForceMode::Acceleration:
            s.force += force * mass_;
            break;
        case ForceMode::Impulse:
            s.deltaV += force / mass_;
            break;
        case ForceMode::VelocityChange:
            s.deltaV += force;
            break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    // Turned to world axes once, with the rotation at the time of the call; a later turn of the
    // body does not redirect the queued force.
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (kinematic_ || !Finite(torque)) return;
    PhysicsInternal::BodyState& s = *state_;
    switch (mode) {
        case ForceMode::Force:
            s.torque += torque;
            break;
        case ForceMode::Acceleration:
            // Becomes a change of spin at once, so no inertia is needed: 10 rad/s² with a 0.02 s
            // step adds 0.2 rad/s.
            s.deltaW += torque * Time::fixedDeltaTime;
            break;
        case ForceMode::Impulse:
            // Kept apart from `deltaW` because turning it into a spin needs the body's inertia,
            // which this method does not look up.
            s.angularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            s.deltaW += torque;
            break;
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (kinematic_ || !Finite(force) || !Finite(worldPoint)) return;
    AddForce(force, mode);
    // Measured from the centre of mass, so a force through it adds no turn. A lever of (1, 0, 0)
    // and a force of (0, 10, 0) give a torque of (0, 0, 10).
    const Vector3 lever = worldPoint - worldCenterOfMass();
    // The turning part, as a torque for continuous modes and as an angular impulse for instant ones.
    switch (mode) {
        case ForceMode::Force:
            state_->torque += Vec3::Cross(lever, force);
            break;
        case ForceMode::Acceleration:
            state_->torque += Vec3::Cross(lever, force * mass_);
            break;
        case ForceMode::Impulse:
            state_->angularImpulse += Vec3::Cross(lever, force);
            break;
        case ForceMode::VelocityChange:
            // Multiplied by mass to make a true impulse, since AddForce has taken the same vector
            // as a plain velocity change.
            state_->angularImpulse += Vec3::Cross(lever, force * mass_);
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    // Written as !(radius > 0) so that a NaN radius is refused along with zero and negative ones.
    if (kinematic_ || !std::isfinite(force) || !(radius > 0)) return;
    const Vector3 com = worldCenterOfMass();
    const float distance = Vec3::Distance(com, center);
    if (distance > radius) return;
    // A lower apparent centre lifts what it throws.
    const Vector3 from = center - Vec3::up * upwardsModifier;
    Vector3 dir = Vec3::Normalized(com - from);
    // The centre of mass sits on the apparent centre and gives no direction, so the push goes
    // straight up.
    if (dir == Vec3::zero) dir = Vec3::up;
    // Falloff uses the distance to the real centre, not the lowered one: force 100 at 4 m with
    // radius 10 gives 60.
    AddForce(dir * (force * (1.0f - distance / radius)), mode);
}

void Rigidbody::MovePosition(const Vector3& worldPosition) {
    if (!Finite(worldPosition)) return;
    // A later call before the step replaces the earlier target. The separate flag is needed
    // because every finite position, the origin included, is a valid request.
    state_->movePosition = worldPosition;
    state_->hasMovePosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& worldRotation) {
    state_->moveRotation = glm::normalize(worldRotation);
    state_->hasMoveRotation = true;
}

void Rigidbody::Sleep() {
    if (!state_->inWorld || kinematic_) return;
    btRigidBody* rb = state_->rb.get();
    // Velocities are cleared first so that the body does not resume its old motion when woken.
    // Forces already queued are not cleared.
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    rb->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (state_->inWorld) state_->rb->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return state_->inWorld && !kinematic_ && state_->rb->getActivationState() == ISLAND_SLEEPING;
}
