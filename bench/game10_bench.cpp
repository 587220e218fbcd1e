// The plank game headless: one frame mid-play (the walker, its drift and taps, the needle, the hints,
// the river, the following camera) and a whole level played by its autopilot, as a multiple of real time.
#include "bench/MiniGameBench.h"
#include "core/GameMaster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "games/game10/Game10Scene.h"
#include "games/game10/PlayerControl.h"

namespace {

std::unique_ptr<Engine> LoadLevel(Connection& attach) {
    return MiniGameBench::LoadLevel(Game10::kBuildIndex, Game10::Register, AutopilotMode::Good, attach);
}

bool Balancing() {
    Game10::PlayerControl* p = Game10::PlayerControl::I();
    GameMaster* gm = GameMaster::I();
    return p && p->_isActive && gm && gm->TypeStateGame == TypeStateGame::Playing;
}

void BM_Game10_FrameMidPlay(benchmark::State& state) {
    Connection attach;
    auto engine = LoadLevel(attach);
    while (!Balancing())
        engine->Step();
    // A second for the autopilot to find the meter on the play screen, which shows as play starts.
    engine->RunFrames(60);
    // The screens around the level are answered: the autopilot's periodic look at every canvas for buttons
    // (a cost of the harness, not of the game) stops; its taps go on.
    MiniGameBench::QuietScans();
    // Five seconds in: on the plank, drifting and tapping.
    engine->RunFrames(4 * 60);
    MiniGameBench::TimeFrames(state, *engine);
    state.counters["still_balancing"] = Balancing() ? 1 : 0;
    if (Game10::PlayerControl* p = Game10::PlayerControl::I()) state.counters["fallen"] = p->fallen() ? 1 : 0;
}
BENCHMARK(BM_Game10_FrameMidPlay)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_Game10_AutoplayLevel(benchmark::State& state) {
    MiniGameBench::TimeWholeLevels(state, LoadLevel);
}
BENCHMARK(BM_Game10_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Game10_WorstFrame(benchmark::State& state) {
    MiniGameBench::TimeWorstFrame(state, LoadLevel);
}
BENCHMARK(BM_Game10_WorstFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
