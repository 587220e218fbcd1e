// The doll game headless: one frame mid-play (the doll, the player, the runners) and a whole level
// played by its autopilot, as a multiple of real time on one core.
#include "bench/MiniGameBench.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "games/game1/AIPlayer.h"
#include "games/game1/Game1Scene.h"
#include "games/game1/PlayerController.h"

namespace {

/// The level with its autopilot; the record says it was won before (the full course).
std::unique_ptr<Engine> LoadLevel(Connection& attach) {
    return MiniGameBench::LoadLevel(Game1::kBuildIndex, Game1::Register, AutopilotMode::Good, attach,
                                    [] { PlayerPrefs::SetInt("WIN_GAME_1", 1); });
}

void BM_Game1_FrameMidPlay(benchmark::State& state) {
    Connection attach;
    auto engine = LoadLevel(attach);
    // Into play and past the first red light, so runners run, stand and fall while the frames are timed.
    while (!(Game1::PlayerController::I() && Game1::PlayerController::I()->IsGameRun))
        engine->Step();
    engine->RunFrames(6 * 60);
    MiniGameBench::QuietScans();
    state.counters["runners"] = static_cast<double>(FindObjectsOfType<Game1::AIPlayer>().size());
    MiniGameBench::TimeFrames(state, *engine);
}
BENCHMARK(BM_Game1_FrameMidPlay)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_Game1_AutoplayLevel(benchmark::State& state) {
    MiniGameBench::TimeWholeLevels(state, LoadLevel);
}
BENCHMARK(BM_Game1_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Game1_WorstFrame(benchmark::State& state) {
    MiniGameBench::TimeWorstFrame(state, LoadLevel);
}
BENCHMARK(BM_Game1_WorstFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
