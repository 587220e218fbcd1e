// Joints between two bodies (or a body and the world): cone-twist for ragdoll limbs, hinge, fixed.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

class Rigidbody;

namespace PhysicsInternal {
struct JointState;
class World;
}  // namespace PhysicsInternal

/// Needs a Rigidbody on the same object. The pose of both bodies when the joint is first built is its
/// rest pose; limits are measured from it.
class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    /// The other body; null ties the body to a fixed point in the world.
    Rigidbody* connectedBody() const { return connected_.get(); }
    void SetConnectedBody(Rigidbody* body);
    /// Pivot in the object's local space (scaled with it).
    const Vector3& anchor() const { return anchor_; }
    void SetAnchor(const Vector3& localPoint);
    /// Main axis in the object's local space: the twist axis of a cone-twist joint, the hinge axis.
    const Vector3& axis() const { return axis_; }
    void SetAxis(const Vector3& localAxis);
    /// Whether the two joined bodies collide with each other (off by default).
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    /// A setting changed: the joint is rebuilt before the next step, from the current poses.
    void Rebuild();
    const PhysicsInternal::JointState& jointState() const { return *state_; }

private:
    friend class PhysicsInternal::World;
    std::unique_ptr<PhysicsInternal::JointState> state_;
    Ref<Rigidbody> connected_;
    Vector3 anchor_{0, 0, 0};
    Vector3 axis_{1, 0, 0};
    bool enableCollision_ = false;
};

/// Twist about the axis and a cone of swing about the two axes across it; made for ragdoll limbs.
/// The twist range is centred on the middle of [low, high]; limits are in degrees.
class CharacterJoint : public Joint {
public:
    /// Local axis of the first swing limit; the second swing axis is axis × swingAxis.
    const Vector3& swingAxis() const { return swingAxis_; }
    void SetSwingAxis(const Vector3& localAxis);
    float lowTwistLimit() const { return lowTwist_; }
    float highTwistLimit() const { return highTwist_; }
    void SetTwistLimits(float lowDegrees, float highDegrees);
    float swing1Limit() const { return swing1_; }
    float swing2Limit() const { return swing2_; }
    void SetSwingLimits(float swing1Degrees, float swing2Degrees);

private:
    Vector3 swingAxis_{0, 1, 0};
    float lowTwist_ = -20;
    float highTwist_ = 70;
    float swing1_ = 40;
    float swing2_ = 40;
};

using ConeTwistJoint = CharacterJoint;

/// Turns about one axis, optionally between two angles (degrees, measured from the rest pose).
class HingeJoint : public Joint {
public:
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    float minLimit() const { return min_; }
    float maxLimit() const { return max_; }
    void SetLimits(float minDegrees, float maxDegrees);
    /// Current angle from the rest pose in degrees; 0 while the joint is not built.
    float angle() const;

private:
    bool useLimits_ = false;
    float min_ = -45;
    float max_ = 45;
};

/// Holds the two bodies in their relative pose.
class FixedJoint : public Joint {};
