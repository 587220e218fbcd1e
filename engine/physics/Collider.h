// Base of every collider: trigger switch, surface material, world bounds and the body it belongs to.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"

#include <cstdint>
#include <memory>

class Mesh;
class Rigidbody;

namespace PhysicsInternal {
struct ColliderState;
class ContactTracker;
class World;
}  // namespace PhysicsInternal

/// How the values of the two surfaces of a contact are combined.
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

struct PhysicMaterial {
    /// Sliding friction coefficient, usually 0..1.
    float dynamicFriction = 0.6f;
    /// Kept for authoring; the solver uses one coefficient, the dynamic one.
    float staticFriction = 0.6f;
    /// Restitution 0..1: 0 stops dead, 1 bounces back at the impact speed.
    float bounciness = 0;
    /// Resistance to rolling (dimensionless, around 0.001..0.1), so balls come to rest.
    float rollingFriction = 0;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

/// A collider's shape in its own space, before the transform's scale.
struct ColliderShapeDesc {
    enum class Kind { Box, Sphere, Capsule, TriangleMesh, ConvexMesh };
    Kind kind = Kind::Box;
    Vector3 center{0, 0, 0};
    /// Box: full size.
    Vector3 size{1, 1, 1};
    /// Sphere and capsule radius.
    float radius = 0.5f;
    /// Capsule: total height including both caps, along `direction` (0 x, 1 y, 2 z).
    float height = 2;
    int direction = 1;
    std::shared_ptr<Mesh> mesh;
};

/// Contact and trigger callbacks go to every component on the collider's object and on its body's
/// object, disabled ones included (so a callback can switch a behaviour on); never to inactive objects.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    /// Colliders made so far in the process: unchanged means none has been added anywhere since.
    static uint64_t madeCount() { return made_; }

    /// A trigger reports enter, stay and exit and pushes nothing. Queries see a switch at once;
    /// events follow from the next physics step.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool on);

    const PhysicMaterial& material() const { return material_; }
    void SetMaterial(const PhysicMaterial& m);

    /// The body this collider moves with: the nearest Rigidbody on its object or an ancestor, or null.
    Rigidbody* attachedRigidbody() const;
    /// World-space box around the collider; empty (size 0 at the origin) when it is disabled or inactive.
    Bounds bounds() const;

    /// The shape as the physics world builds it.
    virtual ColliderShapeDesc Describe() const = 0;

    // The physics world tracks the collider through these; they never raise contact callbacks.
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    /// Call after changing a shape parameter: queries see the new shape at once.
    void ShapeChanged();
    /// A shape parameter was set by code, so fitting to the mesh at wake-up is skipped.
    void MarkAuthored() { authored_ = true; }
    bool authored() const { return authored_; }

private:
    friend class PhysicsInternal::World;
    friend class PhysicsInternal::ContactTracker;
    std::unique_ptr<PhysicsInternal::ColliderState> state_;
    PhysicMaterial material_;
    bool isTrigger_ = false;
    bool authored_ = false;
    /// Counts disables, so that a pair seen before a disable is never continued after it.
    uint32_t epoch_ = 0;
    static uint64_t made_;
};
