// The physics module: one simulation step per engine fixed step, poses written back, contact callbacks.
#pragma once

#include "engine/core/Engine.h"

#include <cstdint>
#include <memory>

namespace PhysicsInternal {
class World;
}

class PhysicsWorld : public EngineModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The current engine's physics world, added to the engine on first use.
    static PhysicsWorld* Get();
    /// The current engine's physics world if one exists, else null (never creates one).
    static PhysicsWorld* Find();

    void Run(EnginePhase phase) override;

    struct Stats {
        int bodies = 0;         // bodies in the simulation
        int colliders = 0;      // colliders taking part
        int touchingPairs = 0;  // collider pairs in contact or overlapping after the last step
        int awakeBodies = 0;    // free bodies moving (not asleep)
    };
    Stats stats() const;
    /// Heap allocations Bullet has made through its allocator in this process (for budgets in benches).
    static uint64_t bulletAllocationCount();

    PhysicsInternal::World& internal() { return *world_; }

private:
    std::unique_ptr<PhysicsInternal::World> world_;
};
