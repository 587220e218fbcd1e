// The marbles game headless: one frame mid-play (balls in flight and rolling, both figures, the counters,
// the drags) and a whole level played by its autopilot, as a multiple of real time on one core.
#include "bench/MiniGameBench.h"
#include "core/GameMaster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "games/game4/Game4Scene.h"
#include "games/game4/PlayerControl.h"

namespace {

std::unique_ptr<Engine> LoadLevel(Connection& attach) {
    return MiniGameBench::LoadLevel(Game4::kBuildIndex, Game4::Register, AutopilotMode::Good, attach);
}

bool Throwing() {
    Game4::PlayerControl* p = Game4::PlayerControl::I();
    GameMaster* gm = GameMaster::I();
    return p && p->_isActive && gm && gm->TypeStateGame == TypeStateGame::Playing;
}

void BM_Game4_FrameMidPlay(benchmark::State& state) {
    Connection attach;
    auto engine = LoadLevel(attach);
    while (!Throwing())
        engine->Step();
    MiniGameBench::QuietScans();
    // The first throw is on its way: the timed frames (600, 10 s) hold the opponent's turn and the
    // player's second throw, each ball made as its turn comes.
    engine->RunFrames(2 * 60);
    MiniGameBench::TimeFrames(state, *engine);
    state.counters["throws"] =
        Game4::PlayerControl::I() ? Game4::PlayerControl::I()->_countBallThrowPlayer : 0;
}
BENCHMARK(BM_Game4_FrameMidPlay)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_Game4_AutoplayLevel(benchmark::State& state) {
    MiniGameBench::TimeWholeLevels(state, LoadLevel);
}
BENCHMARK(BM_Game4_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Game4_WorstFrame(benchmark::State& state) {
    MiniGameBench::TimeWorstFrame(state, LoadLevel);
}
BENCHMARK(BM_Game4_WorstFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
