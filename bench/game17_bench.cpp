// The platform game headless: one frame mid-round (the player on the stick, the contestants walking to
// their slots), the frames of a drop with its fallers, and a whole level played by its autopilot.
#include "bench/MiniGameBench.h"
#include "core/GameMaster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "games/game17/Characters.h"
#include "games/game17/Game17Control.h"
#include "games/game17/Game17Scene.h"

namespace {

std::unique_ptr<Engine> LoadLevel(Connection& attach) {
    return MiniGameBench::LoadLevel(Game17::kBuildIndex, Game17::Register, AutopilotMode::Good, attach);
}

bool Playing() {
    Game17::PlayerController* p = Game17::PlayerController::I();
    GameMaster* gm = GameMaster::I();
    return p && p->isActive && gm && gm->TypeStateGame == TypeStateGame::Playing;
}

/// The level loaded, the tutorial stepped through, then the autopilot's screen scans stopped (a cost of the
/// harness, not of the game).
std::unique_ptr<Engine> IntoTheRounds(Connection& attach) {
    auto engine = LoadLevel(attach);
    // Bounded: a level that never gets there is timed where it stands.
    for (int frame = 0; frame < 60 * 60 && !(Playing() && Game17::Game17Control::I()->rounds() >= 2); ++frame)
        engine->Step();
    MiniGameBench::QuietScans();
    return engine;
}

void BM_Game17_FrameMidPlay(benchmark::State& state) {
    Connection attach;
    auto engine = IntoTheRounds(attach);
    // One second into the round: the contestants wander between platforms.
    engine->RunFrames(60);
    MiniGameBench::TimeFrames(state, *engine);
    state.counters["still_playing"] = Playing() ? 1 : 0;
}
BENCHMARK(BM_Game17_FrameMidPlay)->Unit(benchmark::kMicrosecond)->Iterations(60);

void BM_Game17_FrameDrop(benchmark::State& state) {
    Connection attach;
    auto engine = IntoTheRounds(attach);
    // The call comes 5 s into a round and the drop 3 s later: time the drop with whoever stood wrong.
    const int start = Game17::Game17Control::I() ? Game17::Game17Control::I()->rounds() : 0;
    engine->RunFrames(8 * 60 - 5);
    MiniGameBench::TimeFrames(state, *engine);
    state.counters["same_round"] =
        Game17::Game17Control::I() && Game17::Game17Control::I()->rounds() == start;
}
BENCHMARK(BM_Game17_FrameDrop)->Unit(benchmark::kMicrosecond)->Iterations(40);

void BM_Game17_AutoplayLevel(benchmark::State& state) {
    MiniGameBench::TimeWholeLevels(state, LoadLevel);
}
BENCHMARK(BM_Game17_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Game17_WorstFrame(benchmark::State& state) {
    MiniGameBench::TimeWorstFrame(state, LoadLevel);
}
BENCHMARK(BM_Game17_WorstFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
