// The rooms game headless: one frame mid-round (the player steered, thirty contestants walking to their
// rooms or wandering), the frames of the judging when the whole hall is shot and up to twenty ragdolls
// fall at once, and a whole level played by its autopilot.
#include "bench/MiniGameBench.h"
#include "core/GameMaster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "games/game15/Characters.h"
#include "games/game15/Game15Control.h"
#include "games/game15/Game15Scene.h"

namespace {

std::unique_ptr<Engine> LoadLevel(Connection& attach) {
    return MiniGameBench::LoadLevel(Game15::kBuildIndex, Game15::Register, AutopilotMode::Good, attach);
}

bool Running() {
    Game15::PlayerController* p = Game15::PlayerController::I();
    GameMaster* gm = GameMaster::I();
    return p && p->isActive && gm && gm->TypeStateGame == TypeStateGame::Playing;
}

/// The level loaded and the first round's run begun, then the autopilot's screen scans stopped (a cost of
/// the harness, not of the game).
std::unique_ptr<Engine> IntoTheRun(Connection& attach, AutopilotMode mode = AutopilotMode::Good) {
    auto engine = MiniGameBench::LoadLevel(Game15::kBuildIndex, Game15::Register, mode, attach);
    // Bounded: a level that never gets there is timed where it stands.
    for (int frame = 0; frame < 60 * 60 && !Running(); ++frame)
        engine->Step();
    MiniGameBench::QuietScans();
    return engine;
}

void BM_Game15_FrameMidPlay(benchmark::State& state) {
    Connection attach;
    auto engine = IntoTheRun(attach);
    // A second into the run: the crowd streams to the rooms by the stopping point.
    engine->RunFrames(60);
    MiniGameBench::TimeFrames(state, *engine);
    state.counters["still_running"] = Running() ? 1 : 0;
}
BENCHMARK(BM_Game15_FrameMidPlay)->Unit(benchmark::kMicrosecond)->Iterations(60);

void BM_Game15_FrameJudging(benchmark::State& state) {
    Connection attach;
    // The bad player stays in the hall: it, the wanderers and every room that misses the call are shot.
    auto engine = IntoTheRun(attach, AutopilotMode::Bad);
    Game15::BotManager* bots = Game15::BotManager::I();
    const int alive = bots ? bots->AliveCount() : 0;
    // The run's ten seconds, the doors' one, then the judging frame first of all.
    engine->RunFrames(11 * 60 - 2);
    MiniGameBench::TimeFrames(state, *engine);
    state.counters["shot"] = bots ? alive - bots->AliveCount() : 0;
}
BENCHMARK(BM_Game15_FrameJudging)->Unit(benchmark::kMicrosecond)->Iterations(90);

void BM_Game15_AutoplayLevel(benchmark::State& state) {
    MiniGameBench::TimeWholeLevels(state, LoadLevel);
}
BENCHMARK(BM_Game15_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Game15_WorstFrame(benchmark::State& state) {
    MiniGameBench::TimeWorstFrame(state, LoadLevel);
}
BENCHMARK(BM_Game15_WorstFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
