// Hide and seek headless: one frame mid-round (the seekers searching with their view cones, the hiders
// wandering on the navigation mesh, the clock) and a whole level played by its autopilot, as a multiple of
// real time on one core.
#include "bench/MiniGameBench.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "games/game14/Game14Scene.h"
#include "games/game14/GameController.h"
#include "games/game14/PlayerAIController.h"
#include "games/game14/PlayerController.h"

namespace {

std::unique_ptr<Engine> LoadLevel(Connection& attach) {
    return MiniGameBench::LoadLevel(Game14::kBuildIndex, Game14::Register, AutopilotMode::Good, attach);
}

/// Seekers whose count has ended and who look for hiders.
int Searching() {
    int n = 0;
    for (Game14::PlayerAIController* c : FindObjectsOfType<Game14::PlayerAIController>())
        n += c->IsBot && c->IsAction ? 1 : 0;
    return n;
}

void BM_Game14_FrameMidPlay(benchmark::State& state) {
    Connection attach;
    auto engine = LoadLevel(attach);
    while (Searching() == 0)
        engine->Step();
    // The screens around the level are answered: the autopilot's periodic look at every canvas for buttons
    // (a cost of the harness, not of the game) stops; its steering goes on.
    MiniGameBench::QuietScans();
    // Five seconds into the search: every agent has a path and the cones have been redrawn.
    engine->RunFrames(5 * 60);
    MiniGameBench::TimeFrames(state, *engine);
    state.counters["seekers_searching"] = Searching();
    const Game14::PlayerController* player = Game14::PlayerController::I();
    state.counters["player_free"] = player && player->IsAction ? 1 : 0;
}
BENCHMARK(BM_Game14_FrameMidPlay)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_Game14_AutoplayLevel(benchmark::State& state) {
    MiniGameBench::TimeWholeLevels(state, LoadLevel);
}
BENCHMARK(BM_Game14_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Game14_WorstFrame(benchmark::State& state) {
    MiniGameBench::TimeWorstFrame(state, LoadLevel);
}
BENCHMARK(BM_Game14_WorstFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
