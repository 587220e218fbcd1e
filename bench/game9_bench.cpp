// The strike game headless: one frame mid-play (the steered character, wandering opponents, strikes, the
// arrow, the clock and the clouds) and a whole level played by its autopilot, as a multiple of real time.
#include "bench/MiniGameBench.h"
#include "core/GameMaster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "games/game9/CharacterControl.h"
#include "games/game9/Game9Control.h"
#include "games/game9/Game9Scene.h"

namespace {

std::unique_ptr<Engine> LoadLevel(Connection& attach) {
    return MiniGameBench::LoadLevel(Game9::kBuildIndex, Game9::Register, AutopilotMode::Good, attach);
}

bool Playing() {
    Game9::CharacterControl* c = Game9::CharacterControl::I();
    GameMaster* gm = GameMaster::I();
    return c && c->IsAction && gm && gm->TypeStateGame == TypeStateGame::Playing;
}

void BM_Game9_FrameMidPlay(benchmark::State& state) {
    Connection attach;
    auto engine = LoadLevel(attach);
    while (!Playing())
        engine->Step();
    // The screens around the level are answered: the autopilot's periodic look at every canvas for buttons
    // (a cost of the harness, not of the game) stops; its steering goes on.
    MiniGameBench::QuietScans();
    // The first strike landed: the timed frames chase and strike the next ones.
    while (Playing() && Game9::Game9Control::I()->_currentEnemyDie < 1)
        engine->Step();
    const int before = Game9::Game9Control::I()->_currentEnemyDie;
    MiniGameBench::TimeFrames(state, *engine);
    state.counters["still_playing"] = Playing() ? 1 : 0;
    state.counters["strikes"] = Game9::Game9Control::I()->_currentEnemyDie - before;
}
BENCHMARK(BM_Game9_FrameMidPlay)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_Game9_AutoplayLevel(benchmark::State& state) {
    MiniGameBench::TimeWholeLevels(state, LoadLevel);
}
BENCHMARK(BM_Game9_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Game9_WorstFrame(benchmark::State& state) {
    MiniGameBench::TimeWorstFrame(state, LoadLevel);
}
BENCHMARK(BM_Game9_WorstFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
