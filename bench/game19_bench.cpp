// Key and knife headless: a frame mid-play (hunters chasing on the mesh, survivors roaming, the stick
// held), and a whole level played by its autopilot, as a multiple of real time.
#include "bench/MiniGameBench.h"
#include "core/GameMaster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "games/game19/Characters.h"
#include "games/game19/Game19Control.h"
#include "games/game19/Game19Scene.h"

namespace {

std::unique_ptr<Engine> LoadLevel(Connection& attach) {
    return MiniGameBench::LoadLevel(Game19::kBuildIndex, Game19::Register, AutopilotMode::Good, attach);
}

bool Running() {
    Game19::PlayerController* p = Game19::PlayerController::I();
    GameMaster* gm = GameMaster::I();
    return p && p->isActive && gm && gm->TypeStateGame == TypeStateGame::Playing;
}

void BM_Game19_FrameMidPlay(benchmark::State& state) {
    Connection attach;
    auto engine = LoadLevel(attach);
    while (!Running())
        engine->Step();
    MiniGameBench::QuietScans();
    engine->RunFrames(3 * 60);
    MiniGameBench::TimeFrames(state, *engine);
}
BENCHMARK(BM_Game19_FrameMidPlay)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_Game19_AutoplayLevel(benchmark::State& state) {
    MiniGameBench::TimeWholeLevels(state, LoadLevel);
}
BENCHMARK(BM_Game19_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Game19_WorstFrame(benchmark::State& state) {
    MiniGameBench::TimeWorstFrame(state, LoadLevel);
}
BENCHMARK(BM_Game19_WorstFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
