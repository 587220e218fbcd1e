// What stands on the road: the harmful objects (saws, spinning bars, the floor under the gaps), the jump
// pads and the guards who each take one member into a fight.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

#include <vector>

class Animator;
class MeshRenderer;
class Transform;

namespace Game13 {

class MemberFighting;

/// Harms a member on contact. A ball round its object, a bar from its object along its forward vector, or
/// everything below its object's height (the floor under a gap).
class Harmful : public Component {
public:
    enum class Shape { Ball, Bar, Below };
    Shape shape = Shape::Ball;
    float radius = 0.6f;
    float length = 2;

    /// A member of `memberRadius` at `feet` touches it.
    bool Touches(const Vector3& feet, float memberRadius) const;
};

/// A hazard moving back and forth between two points set round its own position.
class Saw : public Component {
public:
    Vector3 pointA{-2, 0, 0};
    Vector3 pointB{2, 0, 0};
    float moveSpeed = 3;
    Transform* sawMoveable = nullptr;

protected:
    void Start() override;
    void Update() override;

private:
    Vector3 currentTarget{0, 0, 0};
    Vector3 center{0, 0, 0};
};

/// A hazard turning round a pivot.
class Spiner : public Component {
public:
    Transform* pivot = nullptr;
    bool isClockwise = true;
    /// Degrees a second.
    float rotateSpeed = 120;
    Vector3 axis{0, 1, 0};

protected:
    void Start() override { direction = isClockwise ? 1 : -1; }
    void Update() override;

private:
    int direction = 1;
};

/// A jump pad: a member entering its box jumps.
class JumpArea : public Component {
public:
    float force = 15;
    /// Half extents of the box round its object.
    Vector3 half{3, 0.1f, 0.6f};

    bool Contains(const Vector3& feet) const;
};

/// A guard on the road: the first crowd member it sees ahead takes the crowd's latest member into a fight
/// in which both fall.
class EnemyFightForward : public Component {
public:
    float radius = 1;
    float detectRadius = 3;
    /// Degrees, the whole width of its view.
    float detectAngle = 20;
    float speedForward = 3;
    Animator* animator = nullptr;
    /// The figure's renderers, greyed when it falls.
    std::vector<MeshRenderer*> greyParts;

    bool isFoundMember = false;
    bool knockedBack() const { return _down; }
    Transform* Body() const;

    bool CheckInFieldOfView(const Transform& body) const;
    void ReceiveKnockBack(float force);
    void Attack();

protected:
    void Start() override;
    void Update() override;

private:
    float negativeAngle = -10;
    float positiveAngle = 10;
    MemberFighting* _target = nullptr;
    bool _attacked = false;
    bool _down = false;
    float _fallT = -1;
    float _fallYaw = 0;
};

/// A fighter's walk to its place in the final fight: straight there for at most 2 s (a place that cannot
/// be reached still ends the walk), then it faces the other side.
struct PlaceWalk {
    bool walking = false;
    float seconds = 0;
    Vector3 dest{0, 0, 0};
    Vector3 face{0, 0, 1};

    /// Starts the walk and faces the place.
    void Begin(Transform& body, const Vector3& place, const Vector3& faceTowards);
    /// One frame at `speed` units a second while at least `stopDistance` is left; true on the frame it ends.
    bool Step(Transform& body, float speed, float stopDistance, float dt);
};

/// A fighter's looping fight animation: the trigger "RndFight" once every `period` seconds while on.
struct FightLoop {
    bool on = false;
    float in = 0;
    float period = 0.9f;

    void Start() {
        on = true;
        in = 0;
    }
    void Stop() { on = false; }
    void Step(Animator* animator, float dt);
};

/// The figure's renderers all grey (the fallen).
void GreyOut(const std::vector<MeshRenderer*>& parts);

/// A figure falling over backwards where it stands (the dead stay where they fell): `t` counts seconds from
/// its fall, `yaw` is its heading when it fell.
void FallOver(Transform& body, float& t, float yaw);

}  // namespace Game13
