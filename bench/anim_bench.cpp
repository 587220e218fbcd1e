// Cost of one headless frame of an animated crowd: 100 figures running, idling, walking and cheering.
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/ViewFrusta.h"
#include "tests/support/AllocationCount.h"

#include <benchmark/benchmark.h>

namespace {

std::vector<Animator*> BuildCrowd(int figures) {
    std::vector<Animator*> crowd;
    const char* moves[] = {"Run", "Idle", "Walk", "Victory", "Balance", "Dance", "FightIdle"};
    for (int i = 0; i < figures; ++i) {
        GameObject* g = HumanoidBuilder::Build({.name = "member", .number = i});
        g->transform()->SetPosition({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
        auto* animator = g->GetComponent<Animator>();
        animator->Play(moves[i % 7], 0, static_cast<float>(i) * 0.13f);
        if (i % 7 == 0) animator->SetBool("IsRunNormal", true);
        crowd.push_back(animator);
    }
    return crowd;
}

void BM_AnimatedCrowdFrame(benchmark::State& state) {
    Debug::SetEchoLevel(LogLevel::Error);
    Engine engine;
    const int figures = static_cast<int>(state.range(0));
    BuildCrowd(figures);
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

// The same crowd in a drawn run whose camera sees the near rows only: the frusta are refreshed each frame
// as the renderer does, and the figures out of view sample no pose.
void BM_AnimatedCrowdFrameInView(benchmark::State& state) {
    Debug::SetEchoLevel(LogLevel::Error);
    Engine engine;
    const int figures = static_cast<int>(state.range(0));
    std::vector<Animator*> crowd = BuildCrowd(figures);
    GameObject* cam = GameObject::Create("Main Camera");
    Camera* camera = cam->AddComponent<Camera>();
    cam->transform()->SetPosition({4.5f, 1.5f, -6});
    cam->transform()->LookAt(Vector3(4.5f, 1, 0));
    camera->farClipPlane = 9;  // the three nearest rows
    ViewFrusta* frusta = ViewFrusta::Get();
    const auto refresh = [&] {
        frusta->Begin();
        frusta->Add(camera->projectionMatrix(540.0f / 960.0f) * camera->worldToCameraMatrix());
        frusta->End();
    };
    for (int i = 0; i < 10; ++i) {
        engine.Step();
        refresh();
    }
    uint64_t allocationsBefore = AllocationCount::SoFar();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.Step();
        refresh();
        ++frames;
    }
    uint64_t allocations = AllocationCount::SoFar() - allocationsBefore;
    int seen = 0;
    for (Animator* a : crowd)
        seen += a->poseSkipped() ? 0 : 1;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
    state.counters["figures"] = figures;
    state.counters["seen"] = seen;
}
BENCHMARK(BM_AnimatedCrowdFrameInView)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
