// Steady-state animation allocates nothing: a crowd of figures played for a second after warming up.
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidBuilder.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

TEST(AnimationAllocations, APlayingCrowdAllocatesNothingPerFrame) {
    if (!AllocationCount::Counting()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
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

    const uint64_t before = AllocationCount::SoFar();
    for (int frame = 0; frame < 60; ++frame)
        for (Animator* a : crowd)
            a->Evaluate(1.0f / 60.0f);
    EXPECT_EQ(AllocationCount::SoFar() - before, 0u);
}
