// Loading a mini-game for the benchmarks and timing its frames and whole levels.
#include "bench/MiniGameBench.h"

#include "tests/support/AllocationCount.h"
#include "core/GameConfig.h"
#include "core/GameMaster.h"
#include "core/SceneKit.h"
#include "core/Static.h"
#include "engine/base/Log.h"
#include "engine/core/DrawLists.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace MiniGameBench {

// Order matters here: the managers must exist before GameConfig::I() is dereferenced, and both
// `prepare` and the autopilot hook must be in place before the load starts so that the level's
// scene already finds them. The caller owns the returned engine and holds the connection in
// `attach`.
std::unique_ptr<Engine> LoadLevel(int buildIndex, void (*registerGame)(Engine&), AutopilotMode mode,
                                  Connection& attach, const std::function<void()>& prepare) {
    Debug::SetEchoLevel(LogLevel::Error);
    auto engine = std::make_unique<Engine>();
    FrameDrawLists::wanted = false;
    registerGame(*engine);
    SceneKit::EnsurePersistentManagers();
    GameConfig::I()->SetGameSceneIDs({buildIndex});
    if (prepare) prepare();
    attach = AutopilotRegistry::AttachToEveryScene(mode);
    auto op = SceneManager::LoadSceneAsync(buildIndex);
    // The load advances only as frames are stepped, so this loop drives it to completion.
    while (!op->isDone)
        engine->Step();
    return engine;
}

void QuietScans() {
    // Affects only an autopilot that already exists, so call it after the level has loaded;
    // without one it does nothing.
    if (Autopilot* pilot = FindObjectOfType<Autopilot>()) pilot->scanInterval = 1e9f;
}

namespace {
/// Heap allocations and Bullet's own (those its pool could not serve), together.
uint64_t AllAllocations() {
    return AllocationCount::SoFar() + PhysicsWorld::bulletAllocationCount();
}
}  // namespace

void TimeFrames(benchmark::State& state, Engine& engine) {
    const uint64_t allocationsBefore = AllAllocations();
    int64_t frames = 0, framesAllocating = 0;
    for (auto _ : state) {
        const uint64_t before = AllAllocations();
        engine.Step();
        // A frame counts once however much it allocates: four frames with 0, 3, 0 and 1
        // allocations give frames_allocating 0.5 and allocs_per_frame 1.
        framesAllocating += AllAllocations() != before ? 1 : 0;
        ++frames;
    }
    const uint64_t allocations = AllAllocations() - allocationsBefore;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
    state.counters["frames_allocating"] = frames ? static_cast<double>(framesAllocating) / frames : 0.0;
}

namespace {

// A missing GameMaster also ends play. The 120 second cap, measured from `start`, keeps a level
// the autopilot cannot finish from looping forever.
bool StillPlaying(double start) {
    return GameMaster::I() && GameMaster::I()->TypeStateGame != TypeStateGame::GameWin &&
           GameMaster::I()->TypeStateGame != TypeStateGame::GameOver &&
           Time::realtimeSinceStartup - start < 120;
}

// CPU time leaves out waits for a core, so a busy machine does not pass off a preempted frame as
// the slowest. Only differences between two readings mean anything.
double ThreadCpuMicros() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) * 1e-3;
}

}  // namespace

void TimeWorstFrame(benchmark::State& state, const std::function<std::unique_ptr<Engine>(Connection&)>& load) {
    double worst = 0, worstAt = 0;
    uint64_t worstAllocs = 0;
    int worstAwake = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Connection attach;
        auto engine = load(attach);
        // The level's first frame runs its components' Start: the end of its load, not play.
        engine->Step();
        state.ResumeTiming();
        const double start = Time::realtimeSinceStartup;
        while (StillPlaying(start)) {
            const uint64_t allocsBefore = AllAllocations();
            const double cpuBefore = ThreadCpuMicros();
            engine->Step();
            const double us = ThreadCpuMicros() - cpuBefore;
            ++frames;
            // Ties keep the earlier frame. The CPU reading is already taken, so the bookkeeping
            // below adds nothing to the figure.
            if (us <= worst) continue;
            worst = us;
            worstAt = Time::realtimeSinceStartup - start;
            worstAllocs = AllAllocations() - allocsBefore;
            PhysicsWorld* physics = PhysicsWorld::Find();
            worstAwake = physics ? physics->stats().awakeBodies : 0;
        }
        state.PauseTiming();
        // Destroyed while the timer is paused, so teardown stays out of the benchmark's time, as
        // loading does.
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["worst_us"] = worst;
    state.counters["worst_at_s"] = worstAt;
    state.counters["worst_allocs"] = static_cast<double>(worstAllocs);
    state.counters["worst_awake"] = worstAwake;
    state.counters["frames"] = static_cast<double>(frames);
    char label[160];
    std::snprintf(label, sizeof label, "at %.1f s of play: %d bodies awake, %llu allocations", worstAt,
                  worstAwake, static_cast<unsigned long long>(worstAllocs));
    state.SetLabel(label);
}

void TimeWholeLevels(benchmark::State& state,
                     const std::function<std::unique_ptr<Engine>(Connection&)>& load) {
    // Both are summed over all iterations, so the speed is total simulated time over total wall
    // time: levels of 90 s and 30 s played in 0.4 s of wall time give simulated_s 60 and
    // x_real_time 300.
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        Connection attach;
        auto engine = load(attach);
        const double start = Time::realtimeSinceStartup;
        // Started after the load, so `wall` covers play only, although the benchmark's own timer
        // includes loading.
        const auto wallStart = std::chrono::steady_clock::now();
        while (StillPlaying(start))
            engine->Step();
        simulated += Time::realtimeSinceStartup - start;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        benchmark::DoNotOptimize(Static::TypeGameResult);
    }
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = wall > 0 ? simulated / wall : 0.0;
}

}  // namespace MiniGameBench
