// The shape-row game headless: one frame mid-play (the board, the jump in the air, the step clock, the
// autopilot reading the row) and a whole level played by its autopilot, as a multiple of real time.
#include "bench/MiniGameBench.h"
#include "core/GameMaster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "games/game8/Board.h"
#include "games/game8/Game8Scene.h"

namespace {

std::unique_ptr<Engine> LoadLevel(Connection& attach) {
    return MiniGameBench::LoadLevel(Game8::kBuildIndex, Game8::Register, AutopilotMode::Good, attach);
}

bool Crossing() {
    Game8::BoardControl* b = Game8::BoardControl::I();
    GameMaster* gm = GameMaster::I();
    return b && b->_nextLine >= 0 && gm && gm->TypeStateGame == TypeStateGame::Playing;
}

void BM_Game8_FrameMidPlay(benchmark::State& state) {
    Connection attach;
    auto engine = LoadLevel(attach);
    while (!Crossing())
        engine->Step();
    // The screens around the level are answered: the autopilot's periodic look at every canvas for buttons
    // (a cost of the harness, not of the game) stops; its presses on the shape buttons go on.
    MiniGameBench::QuietScans();
    // Two rows in: jumps, landings and rows appearing go on through the timed frames.
    while (Crossing() && Game8::BoardControl::I()->_nextLine < 2)
        engine->Step();
    MiniGameBench::TimeFrames(state, *engine);
    state.counters["still_crossing"] = Crossing() ? 1 : 0;
}
BENCHMARK(BM_Game8_FrameMidPlay)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_Game8_AutoplayLevel(benchmark::State& state) {
    MiniGameBench::TimeWholeLevels(state, LoadLevel);
}
BENCHMARK(BM_Game8_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Game8_WorstFrame(benchmark::State& state) {
    MiniGameBench::TimeWorstFrame(state, LoadLevel);
}
BENCHMARK(BM_Game8_WorstFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
