// What a tween changes: the interface between the tween clock and the value it writes.
#pragma once

#include "engine/core/RoutinePool.h"

#include <cstddef>

class Object;

/// Where a tween stands when it writes its value.
struct TweenStep {
    /// Eased progress of the current play, 0 at the start value and 1 at the end value; back and
    /// elastic eases overshoot. Yoyo loops run it backwards.
    float eased = 0;
    /// Linear time of the current play in [0, 1], yoyo-reversed like `eased` (jump arcs use it).
    float linear = 0;
    /// Whole plays completed before this one in an incremental loop (0 otherwise): the value is
    /// `start + (end - start) * (loops + eased)`.
    int loops = 0;
};

/// Reads its start value when the tween starts and writes the value for a step. One per tween,
/// created with it; Apply runs every frame and must not allocate.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Drivers come from the routine pool: a tween started mid-play does not reach the heap.
    static void* operator new(std::size_t bytes) { return RoutinePool::Allocate(bytes); }
    static void operator delete(void* driver, std::size_t bytes) noexcept {
        RoutinePool::Deallocate(driver, bytes);
    }
    /// The tween starts (after its delay): read the start value.
    virtual void Begin() = 0;
    virtual void Apply(const TweenStep& step) = 0;
    /// False once the thing written to is gone; the tween then stops without a callback.
    virtual bool Alive() const { return true; }
    /// Makes the end value an offset from the start value; false when that means nothing here.
    virtual bool SetRelative(bool /*on*/) { return false; }
    /// The object the tween works on (kill by target finds it), or null.
    virtual Object* DefaultTarget() const { return nullptr; }
};
