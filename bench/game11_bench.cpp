// The climbing game headless: one frame mid-play (the climber's leaps and stabs, the marker's look at the
// wall, the labels, the clock, the following rig) and a whole level played by its autopilot, as a multiple
// of real time.
#include "bench/MiniGameBench.h"
#include "core/GameMaster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "games/game11/Game11Control.h"
#include "games/game11/Game11Scene.h"
#include "games/game11/PlayerControl.h"

namespace {

/// The tallest entry, so the timed frames all fall in one climb.
constexpr int kTallestEntry = 2;

std::unique_ptr<Engine> LoadLevel(Connection& attach) {
    return MiniGameBench::LoadLevel(Game11::kBuildIndex, Game11::Register, AutopilotMode::Good, attach, [] {
        PlayerPrefs::SetInt(Game11::Game11Control::kLevelKey, kTallestEntry);
    });
}

bool Climbing() {
    Game11::PlayerControl* p = Game11::PlayerControl::I();
    GameMaster* gm = GameMaster::I();
    return p && p->_isActive && gm && gm->TypeStateGame == TypeStateGame::Playing;
}

void BM_Game11_FrameMidPlay(benchmark::State& state) {
    Connection attach;
    auto engine = LoadLevel(attach);
    while (!Climbing())
        engine->Step();
    // A second for the autopilot to find the climber and its marker.
    engine->RunFrames(60);
    // The screens around the level are answered: the autopilot's periodic look at every canvas for buttons
    // (a cost of the harness, not of the game) stops; its swipes and taps go on.
    MiniGameBench::QuietScans();
    // The tallest wall takes about eight seconds: the next 300 frames are all mid-climb.
    MiniGameBench::TimeFrames(state, *engine);
    Game11::Game11Control* control = Game11::Game11Control::I();
    state.counters["still_climbing"] = Climbing() && control && !control->lossReported() ? 1 : 0;
}
BENCHMARK(BM_Game11_FrameMidPlay)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_Game11_AutoplayLevel(benchmark::State& state) {
    MiniGameBench::TimeWholeLevels(state, LoadLevel);
}
BENCHMARK(BM_Game11_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Game11_WorstFrame(benchmark::State& state) {
    MiniGameBench::TimeWorstFrame(state, LoadLevel);
}
BENCHMARK(BM_Game11_WorstFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
