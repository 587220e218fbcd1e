// A simulated body: mass, gravity, drag, velocities, forces and constraints; its colliders move with it.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>

namespace PhysicsInternal {
struct BodyState;
class World;
}  // namespace PhysicsInternal

enum class ForceMode {
    Force,           // newtons: adds F·dt/m at the next step
    Acceleration,    // m/s²: adds a·dt at the next step, whatever the mass
    Impulse,         // newton-seconds: adds F/m at the next step
    VelocityChange,  // m/s: adds the vector as it is at the next step
};

/// Axes a body may not move along or turn about, in world axes.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<uint32_t>(a) &
                                             static_cast<uint32_t>(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints bits) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(bits)) != 0;
}

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    /// Kilograms; values below 1e-7 are raised to it.
    float mass() const { return mass_; }
    void SetMass(float kg);
    /// Moved only by its transform or MovePosition, pushing dynamic bodies it meets. Switching either
    /// way zeroes the linear and angular velocity.
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool on);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    /// Linear drag per second: each step scales the velocity by 1 / (1 + drag·dt).
    float drag() const { return drag_; }
    void SetDrag(float perSecond);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float perSecond);
    /// Radians per second the body may spin at most.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    /// Metres per second, world space; kept between steps until changed. Frozen axes read 0.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    /// Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);
    /// Off: the body's colliders take part in no contacts or triggers (queries still see them).
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool on);

    /// World position and rotation of the body's object as the simulation holds it.
    Vector3 position() const;
    Quaternion rotation() const;
    /// Centre of mass in world space: the volume-weighted centre of its solid colliders.
    Vector3 worldCenterOfMass() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Force in the body's local axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Torque about world axes (newton-metres in Force mode).
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// A force applied at a world point: also turns the body about its centre of mass.
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    /// Push away from `center` falling off linearly to 0 at `radius`; `upwardsModifier` lowers the
    /// apparent centre, lifting the push. Nothing happens outside the radius.
    void AddExplosionForce(float force, const Vector3& center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    /// Moves to the pose during the next step: kinematic bodies push what they meet on the way,
    /// dynamic bodies are placed there and keep their velocity.
    void MovePosition(const Vector3& worldPosition);
    void MoveRotation(const Quaternion& worldRotation);

    /// Stops the body until something wakes it (a force, a velocity, a transform write, a contact).
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    friend class PhysicsInternal::World;
    std::unique_ptr<PhysicsInternal::BodyState> state_;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7;
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool detectCollisions_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
};
