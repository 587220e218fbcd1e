// The electric hazards: a live strip on the ground that kills whichever member steps on it, and the
// button on the ground that switches it, once.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

#include <vector>

class GameObject;
class Material;

namespace Game12 {

class MemberBody;

/// On the hazard's object: while the object is on, a member whose feet are over it takes a hit.
class Electric : public Component {
public:
    /// Half extents on x and z of the live strip, world units; a member touches it within its own
    /// body radius.
    Vector2 halfSize{1, 1};
    float bodyRadius = 0.35f;

    bool Touches(const Vector3& position) const;

protected:
    void Update() override;

private:
    std::vector<MemberBody*> _hit;
};

/// Holds the hazard object and switches it.
class ElectricController : public Component {
public:
    GameObject* electric = nullptr;
    /// Flips the hazard between on and off, with a click.
    void Toggle();
    bool isActive() const;
};

/// A button on the ground: the first member to step on it switches its hazard, and only that once.
class ElectricButton : public Component {
public:
    ElectricController* controller = nullptr;
    /// World units on the ground.
    float radius = 0.6f;
    bool interacted = false;
    /// The button's look once pressed.
    GameObject* top = nullptr;
    Color pressedColor{0.4f, 0.4f, 0.3f, 1};

protected:
    void Update() override;
};

}  // namespace Game12
