// The team race headless: one frame mid-run (both groups on their paths, the following camera), one frame
// of a stone in flight at a checkpoint, and a whole level played by its autopilot, as a multiple of real
// time.
#include "bench/MiniGameBench.h"
#include "core/GameMaster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "games/game16/Game16Control.h"
#include "games/game16/Game16Scene.h"
#include "games/game16/Group.h"
#include "games/game16/StoneThrowing.h"

namespace {

std::unique_ptr<Engine> LoadLevel(Connection& attach) {
    return MiniGameBench::LoadLevel(Game16::kBuildIndex, Game16::Register, AutopilotMode::Good, attach);
}

Game16::PlayerController* Group() {
    return Game16::PlayerController::I();
}

void QuietScans() {
    MiniGameBench::QuietScans();
}

void BM_Game16_FrameMidPlay(benchmark::State& state) {
    Connection attach;
    auto engine = LoadLevel(attach);
    while (!Group() || !Group()->isMoving)
        engine->Step();
    QuietScans();
    // A second into the run: both groups moving, before the first checkpoint.
    engine->RunFrames(60);
    MiniGameBench::TimeFrames(state, *engine);
    state.counters["running"] = Group() && Group()->isMoving ? 1 : 0;
}
BENCHMARK(BM_Game16_FrameMidPlay)->Unit(benchmark::kMicrosecond)->Iterations(60);

void BM_Game16_FrameChallengeThrow(benchmark::State& state) {
    Connection attach;
    auto engine = LoadLevel(attach);
    Game16::Ball* stone = nullptr;
    // Until the first stone leaves the hand.
    for (int i = 0; i < 60 * 60 && !stone; ++i) {
        engine->Step();
        if (Game16::PlayerController* g = Group(); g && g->playChallenge)
            for (Game16::ChallengeBase* c : g->challenges)
                if (auto* s = dynamic_cast<Game16::StoneThrowingChallenge*>(c); s && s->inChallenge && s->ball &&
                                                                                s->ball->throws() > 0)
                    stone = s->ball;
    }
    QuietScans();
    MiniGameBench::TimeFrames(state, *engine);
    state.counters["thrown"] = stone ? 1 : 0;
}
BENCHMARK(BM_Game16_FrameChallengeThrow)->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_Game16_AutoplayLevel(benchmark::State& state) {
    MiniGameBench::TimeWholeLevels(state, LoadLevel);
}
BENCHMARK(BM_Game16_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Game16_WorstFrame(benchmark::State& state) {
    MiniGameBench::TimeWorstFrame(state, LoadLevel);
}
BENCHMARK(BM_Game16_WorstFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
