// Engine-internal: the collider pairs touching after each step, turned into enter, stay and exit callbacks.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

#include <array>
#include <cstdint>
#include <vector>

class Collider;
class Component;
class GameObject;

namespace PhysicsInternal {

/// One point of a touching pair, seen from collider `a`.
struct TouchPoint {
    Vector3 point{0, 0, 0};
    /// From `b` toward `a`.
    Vector3 normal{0, 0, 0};
    float separation = 0;
};

/// A pair of colliders touching in this step; `a` has the smaller instance id.
struct Touch {
    Collider* a = nullptr;
    Collider* b = nullptr;
    int idA = 0;
    int idB = 0;
    bool trigger = false;
    int count = 0;
    std::array<TouchPoint, Collision::kMaxContacts> points{};
    /// Impulse the step applied to `a` (b receives the opposite), newton-seconds.
    Vector3 impulseOnA{0, 0, 0};
    /// Velocity of b minus velocity of a before the step, metres per second.
    Vector3 relativeVelocity{0, 0, 0};
    /// Neither side simulated this step (asleep or static): a continuing pair raises no stay callback.
    bool quiet = false;
};

class ContactTracker {
public:
    ContactTracker();

    /// Starts collecting the pairs of a step.
    void Begin();
    /// A touching pair (in either order); points are given from `x`'s side. Repeated pairs merge.
    Touch& Add(Collider* x, Collider* y, bool trigger);
    /// Compares this step's pairs with the last step's and calls the components of both sides:
    /// exits first, then enters, then stays, each in pair order. Pairs whose collider was disabled
    /// or destroyed in between are forgotten without an exit.
    void Finish();
    /// Pairs touching after the last step.
    size_t touchingCount() const { return tracked_.size(); }
    /// Forgets every pair without callbacks.
    void Clear();

private:
    struct Tracked {
        int idA = 0;
        int idB = 0;
        Ref<Collider> a;
        Ref<Collider> b;
        uint32_t epochA = 0;
        uint32_t epochB = 0;
        bool trigger = false;
    };
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Kind kind = Kind::Enter;
        Tracked pair;
        int touch = -1;  // index into current_, or -1 for an exit
    };

    void Deliver(const Event& e);
    bool PairLive(const Tracked& t) const;
    void CallSide(const Event& e, Collider* self, Collider* other, bool sideA);
    void CallObject(GameObject* g, const Event& e, Collider* other, const Collision* collision);

    /// A pair's key and its place in `current_`: sorted instead of the touches themselves, which carry
    /// their points and are large.
    struct Order {
        int idA = 0;
        int idB = 0;
        uint32_t touch = 0;
    };

    std::vector<Touch> current_;
    std::vector<Order> order_;
    std::vector<Tracked> tracked_;
    std::vector<Tracked> next_;
    std::vector<Event> events_;
    std::vector<Component*> recipients_;
};

}  // namespace PhysicsInternal
