// Hands back the resident pages of program and library code that start-up ran once and no frame runs
// again, so they stop counting toward the process's memory.
#pragma once

#include <cstddef>
#include <string_view>

namespace CodePages {

/// True for a line of /proc/self/maps that maps code read-only from a file: its pages are clean copies
/// of the file, so dropping them loses nothing and the ones still needed fault back in from the page
/// cache. False for everything else, and above all for anonymous executable memory (a JIT's compiled
/// code, which has no file to come back from), memfd and deleted files, devices and the kernel's
/// [vdso]-style mappings.
bool Releasable(std::string_view mapsLine);

/// Drops this process's resident pages of every releasable mapping; returns the bytes of address space
/// released (0 where the system has no /proc maps or madvise, as in a browser).
size_t ReleaseAll();

}  // namespace CodePages
