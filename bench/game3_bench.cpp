// The candy game headless: one frame mid-play (the needle carving, pieces chipping, the clock running)
// and a whole level played by its autopilot, as a multiple of real time on one core.
#include "bench/AllocationCounter.h"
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
#include "games/common/Autopilot.h"
#include "games/game3/Game3Control.h"
#include "games/game3/Game3Scene.h"
#include "games/game3/NeedleControl.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

/// A fresh engine with the level loaded and its autopilot in it.
std::unique_ptr<Engine> LoadLevel(AutopilotMode mode, Connection& attach) {
    Debug::SetEchoLevel(LogLevel::Error);
    auto engine = std::make_unique<Engine>();
    FrameDrawLists::wanted = false;  // as `recess --headless` runs: nothing draws
    Game3::Register(*engine);
    SceneKit::EnsurePersistentManagers();
    GameConfig::I()->SetGameSceneIDs({Game3::kBuildIndex});
    attach = AutopilotRegistry::AttachToEveryScene(mode);
    auto op = SceneManager::LoadSceneAsync(Game3::kBuildIndex);
    while (!op->isDone)
        engine->Step();
    return engine;
}

Game3::NeedleControl* Needle() {
    Game3::Game3Control* control = Game3::Game3Control::I();
    return control ? control->GetNeedleControl() : nullptr;
}

void BM_Game3_FrameMidPlay(benchmark::State& state) {
    Connection attach;
    auto engine = LoadLevel(AutopilotMode::Good, attach);
    // Into the carving, a few seconds in, so holds, lifts, warnings and chips all fall in the timed frames.
    while (!(Needle() && Needle()->isActive()))
        engine->Step();
    engine->RunFrames(3 * 60);
    const float startPercent = Needle()->currentPercent();
    uint64_t allocations = 0;
    int64_t frames = 0, framesAllocating = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCounter::count();
        engine->Step();
        const uint64_t made = AllocationCounter::count() - before;
        allocations += made;
        framesAllocating += made ? 1 : 0;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
    // Most allocations come in bursts (a warning shown, a clock tick, a button look): the share of frames
    // that allocate at all tells a steady frame from those.
    state.counters["frames_allocating"] = frames ? static_cast<double>(framesAllocating) / frames : 0.0;
    state.counters["outline_carved"] = Needle() ? Needle()->currentPercent() - startPercent : 0.0;
}
BENCHMARK(BM_Game3_FrameMidPlay)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_Game3_AutoplayLevel(benchmark::State& state) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        Connection attach;
        auto engine = LoadLevel(AutopilotMode::Good, attach);
        const double start = Time::realtimeSinceStartup;
        const auto wallStart = std::chrono::steady_clock::now();
        // To the result load: the state leaves Playing when the level is won or finally lost.
        while (GameMaster::I() && GameMaster::I()->TypeStateGame != TypeStateGame::GameWin &&
               GameMaster::I()->TypeStateGame != TypeStateGame::GameOver &&
               Time::realtimeSinceStartup - start < 120)
            engine->Step();
        simulated += Time::realtimeSinceStartup - start;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        benchmark::DoNotOptimize(Static::TypeGameResult);
    }
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = wall > 0 ? simulated / wall : 0.0;
}
BENCHMARK(BM_Game3_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
