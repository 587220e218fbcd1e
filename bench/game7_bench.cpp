// The smash game headless: one frame mid-play (nine holes cycling with their figures, the hammer, the
// clock, the taps) and a whole level played by its autopilot, as a multiple of real time on one core.
#include "bench/MiniGameBench.h"
#include "core/GameMaster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "games/game7/Game7Control.h"
#include "games/game7/Game7Scene.h"
#include "games/game7/PlayerControl.h"

namespace {

std::unique_ptr<Engine> LoadLevel(Connection& attach) {
    return MiniGameBench::LoadLevel(Game7::kBuildIndex, Game7::Register, AutopilotMode::Good, attach);
}

bool Smashing() {
    Game7::PlayerControl* p = Game7::PlayerControl::I();
    GameMaster* gm = GameMaster::I();
    return p && p->_isActive && gm && gm->TypeStateGame == TypeStateGame::Playing;
}

void BM_Game7_FrameMidPlay(benchmark::State& state) {
    Connection attach;
    auto engine = LoadLevel(attach);
    while (!Smashing())
        engine->Step();
    // The screens around the level are answered: the autopilot's periodic look at every canvas for buttons
    // (a cost of the harness, not of the game) stops; its taps on the board go on.
    MiniGameBench::QuietScans();
    // Two seconds in: every hole has opened once and the taps are landing; the timed frames (300, 5 s)
    // end before the goal, which the autopilot reaches some 8 s in.
    engine->RunFrames(2 * 60);
    const int hitsBefore = Game7::Game7Control::I()->_currentHitSuccess;
    MiniGameBench::TimeFrames(state, *engine);
    state.counters["hits"] =
        Game7::Game7Control::I() ? Game7::Game7Control::I()->_currentHitSuccess - hitsBefore : 0;
}
BENCHMARK(BM_Game7_FrameMidPlay)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_Game7_AutoplayLevel(benchmark::State& state) {
    MiniGameBench::TimeWholeLevels(state, LoadLevel);
}
BENCHMARK(BM_Game7_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Game7_WorstFrame(benchmark::State& state) {
    MiniGameBench::TimeWorstFrame(state, LoadLevel);
}
BENCHMARK(BM_Game7_WorstFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
