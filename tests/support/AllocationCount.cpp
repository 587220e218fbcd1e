// The replaced global allocation functions behind AllocationCount: malloc and free, counted.
#include "tests/support/AllocationCount.h"

#include "engine/physics/PhysicsWorld.h"

#include <atomic>
#include <cstdlib>
#include <new>

// AddressSanitizer brings its own allocator, and memory it hands out must not come back through free().
#if defined(__SANITIZE_ADDRESS__)
#define RECESS_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports AddressSanitizer through `__has_feature`, GCC through the macro tested first. Zero
// removes the replaced operators at the end, so the counter stays at 0.
#define RECESS_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef RECESS_COUNTS_ALLOCATIONS
#define RECESS_COUNTS_ALLOCATIONS 1
#endif

namespace {
// Every thread that allocates adds to this, hence the atomic; relaxed order is enough because only
// the total matters and no other data is published through it.
std::atomic<uint64_t> g_allocations{0};

void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // `malloc(0)` may return null, which would look like exhausted memory here, while `operator
    // new` owes its caller a real pointer even for size 0.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = static_cast<std::size_t>(align);
    // `aligned_alloc` wants a size that is a multiple of the alignment: 100 bytes at 64 become
    // (100 + 63) / 64 * 64 = 128. Size 0 stays 0 and takes one whole unit of `a` below.
    std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}
}  // namespace

bool AllocationCount::Counting() {
    return RECESS_COUNTS_ALLOCATIONS != 0;
}

uint64_t AllocationCount::SoFar() {
    return g_allocations.load(std::memory_order_relaxed);
}

AllocationCount::During AllocationCount::Measure(const std::function<void()>& run) {
    const uint64_t heap = SoFar();
    const uint64_t physics = PhysicsWorld::bulletAllocationCount();
    run();
    // Both counters run for the whole process, so what other threads allocate during `run` is
    // included.
    return {SoFar() - heap, PhysicsWorld::bulletAllocationCount() - physics};
}

#if RECESS_COUNTS_ALLOCATIONS
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return AllocateAligned(size, a);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    // Memory from `aligned_alloc` goes back through plain `free`, so size and alignment can be
    // ignored in all the deletes.
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
#endif
