// Which mappings the start-up code release may drop, and that memory with no file behind it survives it.
#include "engine/render/CodePages.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstring>

namespace {

TEST(CodePagesTest, OnlyPrivateCodeReadFromAFileIsReleasable) {
    struct Case {
        const char* line;
        bool releasable;
    };
    const Case cases[] = {
        {"7f7349000000-7f734f77c000 r-xp 00a00000 08:01 1234 /usr/lib/x86_64-linux-gnu/libLLVM-15.so.1\n", true},
        {"55d1c0a00000-55d1c0b00000 r-xp 00001000 08:01 99 /work/build/app/recess", true},
        {"7f00 r-xp 0 08:01 1 /opt/My Games/lib with spaces.so\n", true},
        // Relocated read-only data is the process's own copy: dropping it would undo the relocations.
        {"7f734f77d000-7f734ff9b000 r--p 0717c000 08:01 1234 /usr/lib/x86_64-linux-gnu/libLLVM-15.so.1\n", false},
        {"7f734ff9b000-7f734ffe1000 rw-p 0799a000 08:01 1234 /usr/lib/x86_64-linux-gnu/libLLVM-15.so.1\n", false},
        // A JIT's compiled shaders: anonymous, nothing to fault back in from.
        {"7f6f59c00000-7f6f59c40000 r-xp 00000000 00:00 0 \n", false},
        {"7f6f59c00000-7f6f59c40000 r-xp 00000000 00:00 0", false},
        {"7f6f59c00000-7f6f59c40000 r-xp 00000000 00:01 7 /memfd:jit (deleted)\n", false},
        {"7f6f59c00000-7f6f59c40000 r-xp 00000000 08:01 7 /tmp/updated.so (deleted)\n", false},
        {"7ffd1a9f0000-7ffd1a9f2000 r-xp 00000000 00:00 0 [vdso]\n", false},
        {"ffffffffff600000-ffffffffff601000 --xp 00000000 00:00 0 [vsyscall]\n", false},
        {"7f00 r-xs 0 00:05 3 /dev/dri/card0\n", false},
        {"7f00 r-xs 0 08:01 3 /usr/lib/shared.so\n", false},
        {"", false},
        {"garbage", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodePages::Releasable(c.line), c.releasable) << c.line;
}

TEST(CodePagesTest, ExecutableMemoryWithoutAFileKeepsItsBytes) {
    const size_t size = 64 * 1024;
    void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    std::memset(block, 0xC3, size);  // what a JIT would have written
    ASSERT_EQ(mprotect(block, size, PROT_READ | PROT_EXEC), 0);

    EXPECT_GT(CodePages::ReleaseAll(), 0u) << "this program's own code is read from a file";

    const auto* bytes = static_cast<const unsigned char*>(block);
    size_t kept = 0;
    for (size_t i = 0; i < size; ++i)
        kept += bytes[i] == 0xC3;
    EXPECT_EQ(kept, size);
    munmap(block, size);
}

}  // namespace
