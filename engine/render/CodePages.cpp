// Code mappings read from /proc/self/maps and released with madvise(MADV_DONTNEED).
#include "engine/render/CodePages.h"

#include <algorithm>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>

#include <cstdio>
#include <cstring>
#endif

namespace CodePages {

bool Releasable(std::string_view line) {
    // "start-end perms offset dev inode   path"
    size_t field = 0, at = 0;
    std::string_view perms, path;
    while (at < line.size() && field < 6) {
        while (at < line.size() && line[at] == ' ')
            ++at;
        if (at >= line.size()) break;
        if (field == 5) {
            path = line.substr(at);
            break;
        }
        const size_t end = std::min(line.find(' ', at), line.size());
        if (field == 1) perms = line.substr(at, end - at);
        at = end;
        ++field;
    }
    while (!path.empty() && (path.back() == '\n' || path.back() == ' '))
        path.remove_suffix(1);
    // Private (copy-on-write) and never writable: the pages can only be the file's own.
    if (perms != "r-xp") return false;
    if (path.empty() || path.front() != '/') return false;
    if (path.starts_with("/memfd:") || path.starts_with("/dev/")) return false;
    if (path.ends_with("(deleted)")) return false;
    return true;
}

size_t ReleaseAll() {
    size_t released = 0;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    std::FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps) return 0;
    // Maps lines are an address range, a few short fields and a path (PATH_MAX at most).
    char line[4096 + 128];
    while (std::fgets(line, sizeof line, maps)) {
        const size_t length = std::strlen(line);
        if (length == sizeof line - 1 && line[length - 1] != '\n') {
            // Longer than any real line: skip the rest of it, and leave that mapping alone.
            int c = 0;
            while ((c = std::fgetc(maps)) != EOF && c != '\n') {
            }
            continue;
        }
        if (!Releasable(std::string_view(line, length))) continue;
        unsigned long begin = 0, end = 0;
        if (std::sscanf(line, "%lx-%lx", &begin, &end) != 2 || end <= begin) continue;
        if (madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED) == 0) released += end - begin;
    }
    std::fclose(maps);
#endif
    return released;
}

}  // namespace CodePages
