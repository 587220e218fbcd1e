// The candy game headless: one frame mid-play (the needle carving, pieces chipping, the clock running)
// and a whole level played by its autopilot, as a multiple of real time on one core.
#include "bench/MiniGameBench.h"
#include "engine/core/Engine.h"
#include "games/game3/Game3Control.h"
#include "games/game3/Game3Scene.h"
#include "games/game3/NeedleControl.h"

namespace {

std::unique_ptr<Engine> LoadLevel(Connection& attach) {
    return MiniGameBench::LoadLevel(Game3::kBuildIndex, Game3::Register, AutopilotMode::Good, attach);
}

Game3::NeedleControl* Needle() {
    Game3::Game3Control* control = Game3::Game3Control::I();
    return control ? control->GetNeedleControl() : nullptr;
}

void BM_Game3_FrameMidPlay(benchmark::State& state) {
    Connection attach;
    auto engine = LoadLevel(attach);
    // Into the carving, a few seconds in, so holds, lifts, warnings and chips all fall in the timed frames.
    while (!(Needle() && Needle()->isActive()))
        engine->Step();
    engine->RunFrames(3 * 60);
    const float startPercent = Needle()->currentPercent();
    // Most allocations come in bursts (a warning shown, a clock tick, a button look): the share of frames
    // that allocate at all tells a steady frame from those.
    MiniGameBench::TimeFrames(state, *engine);
    state.counters["outline_carved"] = Needle() ? Needle()->currentPercent() - startPercent : 0.0;
}
BENCHMARK(BM_Game3_FrameMidPlay)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_Game3_AutoplayLevel(benchmark::State& state) {
    MiniGameBench::TimeWholeLevels(state, LoadLevel);
}
BENCHMARK(BM_Game3_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Game3_WorstFrame(benchmark::State& state) {
    MiniGameBench::TimeWorstFrame(state, LoadLevel);
}
BENCHMARK(BM_Game3_WorstFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
