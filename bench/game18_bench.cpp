// The rope game headless: its worst frame mid-play (the time-out's volley over the queue) and a whole level
// played by its autopilot, as a multiple of real time.
#include "bench/MiniGameBench.h"
#include "core/GameMaster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "games/game18/Game18Control.h"
#include "games/game18/Game18Scene.h"
#include "games/game18/Gamers.h"

namespace {

std::unique_ptr<Engine> LoadLevel(Connection& attach) {
    return MiniGameBench::LoadLevel(Game18::kBuildIndex, Game18::Register, AutopilotMode::Good, attach);
}

bool Walking() {
    Game18::Game18Control* c = Game18::Game18Control::I();
    GameMaster* gm = GameMaster::I();
    return c && c->playerController && c->playerController->isActive && gm &&
           gm->TypeStateGame == TypeStateGame::Playing;
}

void BM_Game18_FrameMidPlay(benchmark::State& state) {
    Connection attach;
    auto engine = LoadLevel(attach);
    while (!Walking())
        engine->Step();
    MiniGameBench::QuietScans();
    engine->RunFrames(3 * 60);
    // The countdown runs out on the first timed frame: the volley over the whole queue is among them.
    if (Game18::Countdown* c = Game18::Countdown::I()) c->Play(0);
    engine->RunFrames(59);
    MiniGameBench::TimeFrames(state, *engine);
    Game18::Game18Control* c = Game18::Game18Control::I();
    state.counters["shot"] = c && c->playerController && c->playerController->isDied ? 1 : 0;
}
BENCHMARK(BM_Game18_FrameMidPlay)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_Game18_AutoplayLevel(benchmark::State& state) {
    MiniGameBench::TimeWholeLevels(state, LoadLevel);
}
BENCHMARK(BM_Game18_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Game18_WorstFrame(benchmark::State& state) {
    MiniGameBench::TimeWorstFrame(state, LoadLevel);
}
BENCHMARK(BM_Game18_WorstFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
