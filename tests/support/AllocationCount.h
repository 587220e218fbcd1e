// Every heap allocation of the process, counted: linking this in replaces the global operator new.
#pragma once

#include <cstdint>
#include <functional>

namespace AllocationCount {

/// False under AddressSanitizer, which brings its own allocator: nothing is counted then (tests skip).
bool Counting();

/// Allocations through operator new since the process started.
uint64_t SoFar();

/// Allocations made while `run` runs: operator new's and, counted apart in `physics`, Bullet's own
/// allocations that missed its pool.
struct During {
    uint64_t heap = 0;
    uint64_t physics = 0;
    uint64_t total() const { return heap + physics; }
};
During Measure(const std::function<void()>& run);

}  // namespace AllocationCount
