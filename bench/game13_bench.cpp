// The crowd runner headless: one frame mid-clash (the whole crowd and the defenders fighting, pairs
// falling) and a whole level played by its autopilot, as a multiple of real time on one core.
#include "bench/MiniGameBench.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "games/game13/Crowd.h"
#include "games/game13/FinalRoad.h"
#include "games/game13/Game13Scene.h"

namespace {

std::unique_ptr<Engine> LoadLevel(Connection& attach) {
    return MiniGameBench::LoadLevel(Game13::kBuildIndex, Game13::Register, AutopilotMode::Good, attach);
}

void BM_Game13_FrameMidPlay(benchmark::State& state) {
    Connection attach;
    auto engine = LoadLevel(attach);
    while (!Game13::FinalRoad::I() || !Game13::FinalRoad::I()->clashing())
        engine->Step();
    MiniGameBench::QuietScans();
    MiniGameBench::TimeFrames(state, *engine);
    const Game13::MembersManager* m = Game13::MembersManager::I();
    state.counters["members_fighting"] = m ? static_cast<double>(m->ListFighting().size()) : 0;
    state.counters["defenders"] = static_cast<double>(Game13::FinalRoad::I()->AllJanitor().size());
}
BENCHMARK(BM_Game13_FrameMidPlay)->Unit(benchmark::kMicrosecond)->Iterations(120);

void BM_Game13_AutoplayLevel(benchmark::State& state) {
    MiniGameBench::TimeWholeLevels(state, LoadLevel);
}
BENCHMARK(BM_Game13_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Game13_WorstFrame(benchmark::State& state) {
    MiniGameBench::TimeWorstFrame(state, LoadLevel);
}
BENCHMARK(BM_Game13_WorstFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
