// The doll game headless: one frame mid-play (the doll, the player, the runners) and a whole level
// played by its autopilot, as a multiple of real time on one core.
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
#include "games/game1/AIPlayer.h"
#include "games/game1/Game1Scene.h"
#include "games/game1/PlayerController.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

/// A fresh engine with the level loaded and its autopilot in it; the record says the level was won before
/// (the full course).
std::unique_ptr<Engine> LoadLevel(AutopilotMode mode, Connection& attach) {
    Debug::SetEchoLevel(LogLevel::Error);
    auto engine = std::make_unique<Engine>();
    FrameDrawLists::wanted = false;  // as `recess --headless` runs: nothing draws
    Game1::Register(*engine);
    SceneKit::EnsurePersistentManagers();
    GameConfig::I()->SetGameSceneIDs({Game1::kBuildIndex});
    PlayerPrefs::SetInt("WIN_GAME_1", 1);
    attach = AutopilotRegistry::AttachToEveryScene(mode);
    auto op = SceneManager::LoadSceneAsync(Game1::kBuildIndex);
    while (!op->isDone)
        engine->Step();
    return engine;
}

void BM_Game1_FrameMidPlay(benchmark::State& state) {
    Connection attach;
    auto engine = LoadLevel(AutopilotMode::Good, attach);
    // Into play and past the first red light, so runners run, stand and fall while the frames are timed.
    while (!(Game1::PlayerController::I() && Game1::PlayerController::I()->IsGameRun))
        engine->Step();
    engine->RunFrames(6 * 60);
    const auto runners = static_cast<double>(FindObjectsOfType<Game1::AIPlayer>().size());
    uint64_t allocationsBefore = AllocationCounter::count();
    int64_t frames = 0;
    for (auto _ : state) {
        engine->Step();
        ++frames;
    }
    uint64_t allocations = AllocationCounter::count() - allocationsBefore;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
    state.counters["runners"] = runners;
}
BENCHMARK(BM_Game1_FrameMidPlay)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_Game1_AutoplayLevel(benchmark::State& state) {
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
BENCHMARK(BM_Game1_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
