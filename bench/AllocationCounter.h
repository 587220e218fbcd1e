// Counts heap allocations in the benchmark binary (global operator new is replaced there).
#pragma once

#include <cstdint>

namespace AllocationCounter {
/// Allocations since the process started.
uint64_t count();
}  // namespace AllocationCounter
