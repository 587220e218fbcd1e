// The rope game headless: one frame mid-play (the meter, the rope with both teams, the clock, the taps)
// and a whole level played by its autopilot, as a multiple of real time on one core.
#include "bench/MiniGameBench.h"
#include "core/GameMaster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "games/game5/Game5Character.h"
#include "games/game5/Game5Scene.h"
#include "games/game5/PlayerControl.h"

namespace {

std::unique_ptr<Engine> LoadLevel(Connection& attach) {
    return MiniGameBench::LoadLevel(Game5::kBuildIndex, Game5::Register, AutopilotMode::Good, attach);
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
    auto engine = LoadLevel(attach);
    while (!Pulling())
        engine->Step();
    // The screens around the level are answered: the autopilot's periodic look at every canvas for buttons
    // (a cost of the harness, not of the game) stops; its taps on the meter go on.
    MiniGameBench::QuietScans();
    // Three seconds in: the needle is in the zone and the rope is sliding home.
    engine->RunFrames(3 * 60);
    const int fallsBefore = Falls();
    MiniGameBench::TimeFrames(state, *engine);
    state.counters["still_pulling"] = Pulling() ? 1 : 0;
    state.counters["falls"] = Falls() - fallsBefore;
}
BENCHMARK(BM_Game5_FrameMidPlay)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_Game5_AutoplayLevel(benchmark::State& state) {
    MiniGameBench::TimeWholeLevels(state, LoadLevel);
}
BENCHMARK(BM_Game5_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Game5_WorstFrame(benchmark::State& state) {
    MiniGameBench::TimeWorstFrame(state, LoadLevel);
}
BENCHMARK(BM_Game5_WorstFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
