// Steady-state animation allocates nothing: a crowd of figures played for a second after warming up.
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidBuilder.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Every plain allocation in this test program is counted; the test reads the count around the animators only.
// AddressSanitizer brings its own allocator, and memory it hands out must not come back through free().
#if defined(__SANITIZE_ADDRESS__)
#define RECESS_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RECESS_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef RECESS_COUNTS_ALLOCATIONS
#define RECESS_COUNTS_ALLOCATIONS 1
#endif

namespace {
std::atomic<uint64_t> g_allocations{0};
}

#if RECESS_COUNTS_ALLOCATIONS
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

TEST(AnimationAllocations, APlayingCrowdAllocatesNothingPerFrame) {
    if (!RECESS_COUNTS_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    HeadlessEngine game;
    std::vector<Animator*> crowd;
    const char* states[] = {"Run", "Idle", "Walk", "Victory", "Balance", "Dance"};
    for (int i = 0; i < 100; ++i) {
        Animator* a = HumanoidBuilder::Build({.name = "member"})->GetComponent<Animator>();
        a->Play(states[i % 6]);
        crowd.push_back(a);
    }
    crowd[0]->SetTrigger("Slap");  // a fade with an event in it, on top of the loops
    crowd[1]->SetBool("IsRunNormal", true);
    game.RunFrames(3);  // binds the bones

    const uint64_t before = g_allocations.load();
    for (int frame = 0; frame < 60; ++frame)
        for (Animator* a : crowd)
            a->Evaluate(1.0f / 60.0f);
    EXPECT_EQ(g_allocations.load() - before, 0u);
}
