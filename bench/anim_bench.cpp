// Cost of one headless frame of an animated crowd: 100 figures running, idling, walking and cheering.
#include "tests/support/AllocationCount.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <benchmark/benchmark.h>

namespace {

void BM_AnimatedCrowdFrame(benchmark::State& state) {
    Debug::SetEchoLevel(LogLevel::Error);
    Engine engine;
    const int figures = static_cast<int>(state.range(0));
    const char* moves[] = {"Run", "Idle", "Walk", "Victory", "Balance", "Dance", "FightIdle"};
    for (int i = 0; i < figures; ++i) {
        GameObject* g = HumanoidBuilder::Build({.name = "member", .number = i});
        g->transform()->SetPosition({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
        auto* animator = g->GetComponent<Animator>();
        animator->Play(moves[i % 7], 0, static_cast<float>(i) * 0.13f);
        if (i % 7 == 0) animator->SetBool("IsRunNormal", true);
    }
    engine.RunFrames(10);  // bones bound, fades done: steady state from here
    uint64_t allocationsBefore = AllocationCount::SoFar();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.Step();
        ++frames;
    }
    uint64_t allocations = AllocationCount::SoFar() - allocationsBefore;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
    state.counters["figures"] = figures;
}
BENCHMARK(BM_AnimatedCrowdFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
