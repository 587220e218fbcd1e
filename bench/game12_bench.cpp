// The escape headless: one frame mid-play (the guards patrolling with their cones, the group following
// the player, the countdown) and a whole level played by its autopilot, as a multiple of real time on one
// core.
#include "bench/MiniGameBench.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "games/game12/Game12Controller.h"
#include "games/game12/Game12Scene.h"
#include "games/game12/Members.h"

namespace {

std::unique_ptr<Engine> LoadLevel(Connection& attach) {
    return MiniGameBench::LoadLevel(Game12::kBuildIndex, Game12::Register, AutopilotMode::Good, attach);
}

void BM_Game12_FrameMidPlay(benchmark::State& state) {
    Connection attach;
    auto engine = LoadLevel(attach);
    // Into play until the group has its first recruits.
    while (!Game12::StaffManager::I() || Game12::StaffManager::I()->StaffsCollected().size() < 2)
        engine->Step();
    // The screens around the level are answered: the autopilot's periodic look at every canvas for buttons
    // (a cost of the harness, not of the game) stops; its steering goes on.
    MiniGameBench::QuietScans();
    MiniGameBench::TimeFrames(state, *engine);
    state.counters["recruits"] =
        Game12::StaffManager::I() ? static_cast<double>(Game12::StaffManager::I()->StaffsCollected().size()) : 0;
}
BENCHMARK(BM_Game12_FrameMidPlay)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_Game12_AutoplayLevel(benchmark::State& state) {
    MiniGameBench::TimeWholeLevels(state, LoadLevel);
}
BENCHMARK(BM_Game12_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Game12_WorstFrame(benchmark::State& state) {
    MiniGameBench::TimeWorstFrame(state, LoadLevel);
}
BENCHMARK(BM_Game12_WorstFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
