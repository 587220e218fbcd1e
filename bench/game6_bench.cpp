// The run-and-slap game headless: one frame mid-play (the run with its items, the steering drags, the
// following camera) and a whole level played by its autopilot, as a multiple of real time on one core.
#include "bench/MiniGameBench.h"
#include "core/GameMaster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "games/game6/Game6Scene.h"
#include "games/game6/PlayerControl.h"

namespace {

std::unique_ptr<Engine> LoadLevel(Connection& attach) {
    return MiniGameBench::LoadLevel(Game6::kBuildIndex, Game6::Register, AutopilotMode::Good, attach);
}

bool Running() {
    Game6::PlayerControl* p = Game6::PlayerControl::I();
    GameMaster* gm = GameMaster::I();
    return p && p->IsActive() && gm && gm->TypeStateGame == TypeStateGame::Playing;
}

void BM_Game6_FrameMidPlay(benchmark::State& state) {
    Connection attach;
    auto engine = LoadLevel(attach);
    while (!Running())
        engine->Step();
    MiniGameBench::QuietScans();
    // Three seconds into the run, past the first steering drag (the input's finger track is made the first
    // time a finger touches): the timed frames (360, 6 s) hold candies picked up and lanes changed.
    engine->RunFrames(3 * 60);
    MiniGameBench::TimeFrames(state, *engine);
    state.counters["still_running"] = Running() ? 1 : 0;
}
BENCHMARK(BM_Game6_FrameMidPlay)->Unit(benchmark::kMicrosecond)->Iterations(360);

void BM_Game6_AutoplayLevel(benchmark::State& state) {
    MiniGameBench::TimeWholeLevels(state, LoadLevel);
}
BENCHMARK(BM_Game6_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Game6_WorstFrame(benchmark::State& state) {
    MiniGameBench::TimeWorstFrame(state, LoadLevel);
}
BENCHMARK(BM_Game6_WorstFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
