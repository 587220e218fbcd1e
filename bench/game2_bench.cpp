// The glass bridge headless: one frame mid-play (the player crossing, contestants jumping, panes breaking)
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
#include "engine/storage/PlayerPrefs.h"
#include "games/common/Autopilot.h"
#include "games/game2/Bridge.h"
#include "games/game2/Game2Control.h"
#include "games/game2/Game2Scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

/// The longest authored bridge (ten rows), so the timed frames stay in the crossing.
constexpr int kLongLayout = 2;

/// A fresh engine with the level loaded and its autopilot in it.
std::unique_ptr<Engine> LoadLevel(AutopilotMode mode, Connection& attach) {
    Debug::SetEchoLevel(LogLevel::Error);
    auto engine = std::make_unique<Engine>();
    FrameDrawLists::wanted = false;  // as `recess --headless` runs: nothing draws
    Game2::Register(*engine);
    SceneKit::EnsurePersistentManagers();
    GameConfig::I()->SetGameSceneIDs({Game2::kBuildIndex});
    PlayerPrefs::SetInt("LEVEL_GAME_2", kLongLayout);
    attach = AutopilotRegistry::AttachToEveryScene(mode);
    auto op = SceneManager::LoadSceneAsync(Game2::kBuildIndex);
    while (!op->isDone)
        engine->Step();
    return engine;
}

bool Crossing() {
    Game2::Game2Control* c = Game2::Game2Control::I();
    return c && c->isCountingDown();
}

void BM_Game2_FrameMidPlay(benchmark::State& state) {
    Connection attach;
    auto engine = LoadLevel(AutopilotMode::Good, attach);
    // Past the preview and the first jumps: the player crosses while the contestants pick their panes.
    while (!Crossing())
        engine->Step();
    // The screens around the level are answered: the autopilot's periodic look at every canvas for buttons
    // (a cost of the harness, not of the game) stops; its taps on the panes go on.
    if (Autopilot* pilot = FindObjectOfType<Autopilot>()) pilot->scanInterval = 1e9f;
    engine->RunFrames(60);
    uint64_t allocationsBefore = AllocationCounter::count();
    int64_t frames = 0, framesAllocating = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCounter::count();
        engine->Step();
        framesAllocating += AllocationCounter::count() != before ? 1 : 0;
        ++frames;
    }
    uint64_t allocations = AllocationCounter::count() - allocationsBefore;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
    state.counters["frames_allocating"] = static_cast<double>(framesAllocating);
    state.counters["still_crossing"] = Crossing() ? 1 : 0;
}
BENCHMARK(BM_Game2_FrameMidPlay)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_Game2_AutoplayLevel(benchmark::State& state) {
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
BENCHMARK(BM_Game2_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
