// The rope game headless: one frame mid-play (the meter, the rope with both teams, the clock, the taps)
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
#include "games/game5/Game5Character.h"
#include "games/game5/Game5Scene.h"
#include "games/game5/PlayerControl.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

/// A fresh engine with the level loaded and its autopilot in it.
std::unique_ptr<Engine> LoadLevel(AutopilotMode mode, Connection& attach) {
    Debug::SetEchoLevel(LogLevel::Error);
    auto engine = std::make_unique<Engine>();
    FrameDrawLists::wanted = false;  // as `recess --headless` runs: nothing draws
    Game5::Register(*engine);
    SceneKit::EnsurePersistentManagers();
    GameConfig::I()->SetGameSceneIDs({Game5::kBuildIndex});
    attach = AutopilotRegistry::AttachToEveryScene(mode);
    auto op = SceneManager::LoadSceneAsync(Game5::kBuildIndex);
    while (!op->isDone)
        engine->Step();
    return engine;
}

/// Team members that have fallen off so far (each fall builds its ragdoll, which allocates).
int Falls() {
    int n = 0;
    for (Game5::Game5Character* c : FindObjectsOfType<Game5::Game5Character>())
        n += c->_isOut ? 1 : 0;
    return n;
}

bool Pulling() {
    Game5::PlayerControl* p = Game5::PlayerControl::I();
    GameMaster* gm = GameMaster::I();
    return p && p->_isActive && gm && gm->TypeStateGame == TypeStateGame::Playing;
}

void BM_Game5_FrameMidPlay(benchmark::State& state) {
    Connection attach;
    auto engine = LoadLevel(AutopilotMode::Good, attach);
    while (!Pulling())
        engine->Step();
    // The screens around the level are answered: the autopilot's periodic look at every canvas for buttons
    // (a cost of the harness, not of the game) stops; its taps on the meter go on.
    if (Autopilot* pilot = FindObjectOfType<Autopilot>()) pilot->scanInterval = 1e9f;
    // Three seconds in: the needle is in the zone and the rope is sliding home.
    engine->RunFrames(3 * 60);
    const int fallsBefore = Falls();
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
    state.counters["still_pulling"] = Pulling() ? 1 : 0;
    state.counters["falls"] = Falls() - fallsBefore;
}
BENCHMARK(BM_Game5_FrameMidPlay)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_Game5_AutoplayLevel(benchmark::State& state) {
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
BENCHMARK(BM_Game5_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
