// The glass bridge headless: one frame mid-play (the player crossing, contestants jumping, panes breaking)
// and a whole level played by its autopilot, as a multiple of real time on one core.
#include "bench/MiniGameBench.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "games/game2/Game2Control.h"
#include "games/game2/Game2Scene.h"

namespace {

/// The longest authored bridge (ten rows), so the timed frames stay in the crossing.
constexpr int kLongLayout = 2;

std::unique_ptr<Engine> LoadLevel(Connection& attach) {
    return MiniGameBench::LoadLevel(Game2::kBuildIndex, Game2::Register, AutopilotMode::Good, attach,
                                    [] { PlayerPrefs::SetInt("LEVEL_GAME_2", kLongLayout); });
}

bool Crossing() {
    Game2::Game2Control* c = Game2::Game2Control::I();
    return c && c->isCountingDown();
}

void BM_Game2_FrameMidPlay(benchmark::State& state) {
    Connection attach;
    auto engine = LoadLevel(attach);
    // Past the preview and the first jumps: the player crosses while the contestants pick their panes.
    while (!Crossing())
        engine->Step();
    // The screens around the level are answered: the autopilot's periodic look at every canvas for buttons
    // (a cost of the harness, not of the game) stops; its taps on the panes go on.
    MiniGameBench::QuietScans();
    engine->RunFrames(60);
    MiniGameBench::TimeFrames(state, *engine);
    state.counters["still_crossing"] = Crossing() ? 1 : 0;
}
BENCHMARK(BM_Game2_FrameMidPlay)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_Game2_AutoplayLevel(benchmark::State& state) {
    MiniGameBench::TimeWholeLevels(state, LoadLevel);
}
BENCHMARK(BM_Game2_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Game2_WorstFrame(benchmark::State& state) {
    MiniGameBench::TimeWorstFrame(state, LoadLevel);
}
BENCHMARK(BM_Game2_WorstFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
