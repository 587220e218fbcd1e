// Recycled memory for routine frames, their bookkeeping and tween drivers, so starting a routine or a
// tween mid-play never reaches the heap once the pool holds enough blocks.
#pragma once

#include <cstddef>
#include <memory>

namespace RoutinePool {

/// A block of at least `bytes`; blocks larger than the biggest size class (4 KiB) come from the heap.
void* Allocate(std::size_t bytes);
/// Gives back a block from Allocate with the same `bytes`: kept for the next Allocate of its class.
void Deallocate(void* block, std::size_t bytes) noexcept;
/// Makes sure `count` blocks of `bytes`' class are waiting, so that many can be live at once without a
/// heap allocation. Called while a scene loads or an engine starts, never mid-play.
void Reserve(std::size_t bytes, int count);
/// Blocks of every class waiting for use (for tests).
int FreeBlocks();

/// A standard allocator over the pool, for `std::allocate_shared` of routine states.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Deallocate(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace RoutinePool
