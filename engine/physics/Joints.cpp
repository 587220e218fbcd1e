// Joint settings; the physics world builds the Bullet constraint once both bodies take part.
#include "engine/physics/Joints.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/World.h"

#include <cmath>

// Keeps joint settings and tells the physics world when a joint needs attention; no Bullet
// constraint is built here. Each setter stores its values and ends in Rebuild, which invalidates
// the state shared with the world through JointState and marks the joint if it is registered.
// Enabling and disabling mark it too, while destruction makes the world forget it.
Joint::Joint() : state_(std::make_unique<PhysicsInternal::JointState>()) {
    state_->owner = this;
}

Joint::~Joint() {
    // The world may already be gone during shutdown, so both the flag and the lookup are tested.
    if (state_->registered)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->internal().ForgetJoint(this);
}

void Joint::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->internal().MarkJoint(this);
}

void Joint::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->internal().MarkJoint(this);
}

void Joint::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->internal().ForgetJoint(this);
}

void Joint::Rebuild() {
    // Dropping the frames makes the current pose the new rest pose: a hinge standing at 30 degrees
    // when its anchor changes measures its limits from there afterwards.
    state_->framesValid = false;
    state_->dirty = true;
    if (state_->registered)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->internal().MarkJoint(this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connected_ = body;
    Rebuild();
}

void Joint::SetAnchor(const Vector3& localPoint) {
    anchor_ = localPoint;
    Rebuild();
}

void Joint::SetAxis(const Vector3& localAxis) {
    axis_ = localAxis;
    Rebuild();
}

void Joint::SetEnableCollision(bool on) {
    enableCollision_ = on;
    Rebuild();
}

void CharacterJoint::SetSwingAxis(const Vector3& localAxis) {
    swingAxis_ = localAxis;
    Rebuild();
}

void CharacterJoint::SetTwistLimits(float lowDegrees, float highDegrees) {
    lowTwist_ = lowDegrees;
    highTwist_ = highDegrees;
    Rebuild();
}

void CharacterJoint::SetSwingLimits(float swing1Degrees, float swing2Degrees) {
    swing1_ = swing1Degrees;
    swing2_ = swing2Degrees;
    Rebuild();
}

void HingeJoint::SetUseLimits(bool on) {
    useLimits_ = on;
    Rebuild();
}

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
    min_ = minDegrees;
    max_ = maxDegrees;
    Rebuild();
}

float HingeJoint::angle() const {
    auto* hinge = dynamic_cast<btHingeConstraint*>(jointState().constraint.get());
    return hinge ? hinge->getHingeAngle() * Mathf::Rad2Deg : 0.0f;
}
