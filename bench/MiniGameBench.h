// What every mini-game's benchmarks share: its level loaded headless with an autopilot, frames timed with
// their allocations counted, and whole levels played as a multiple of real time.
#pragma once

#include "engine/base/Event.h"
#include "games/common/Autopilot.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

class Engine;

namespace MiniGameBench {

/// A fresh engine, as `recess --headless` runs (nothing draws), with only this mini-game in the level list,
/// `prepare` run on the fresh store (stage counters, "won before" keys), the autopilot attached to every
/// scene through `attach`, and the level's scene loaded.
std::unique_ptr<Engine> LoadLevel(int buildIndex, void (*registerGame)(Engine&), AutopilotMode mode,
                                  Connection& attach, const std::function<void()>& prepare = {});

/// Stops the autopilot's periodic look at every canvas for buttons once the screens around the level are
/// answered: a cost of the harness, not of the game (its presses and stick moves in play go on).
void QuietScans();

/// Steps one frame per iteration; sets "allocs_per_frame" (heap and Bullet allocations alike) and
/// "frames_allocating" (the share of frames that allocate at all).
void TimeFrames(benchmark::State& state, Engine& engine);

/// Per iteration a fresh level from `load`, played to its result load (the state leaves Playing with the
/// win or the final loss) or 120 simulated seconds; sets "simulated_s" and "x_real_time".
void TimeWholeLevels(benchmark::State& state,
                     const std::function<std::unique_ptr<Engine>(Connection&)>& load);

/// Per iteration a fresh level from `load` played as TimeWholeLevels does (after its first frame, which
/// starts its components and so ends the load), each frame timed on its own
/// (CPU time of the thread). Sets "worst_us" (the slowest frame over every iteration), "worst_at_s"
/// (simulated seconds after the load when it came), "worst_allocs" (its allocations), "worst_awake"
/// (physics bodies awake in it) and "frames"; the label says when it came and what the frame held.
void TimeWorstFrame(benchmark::State& state, const std::function<std::unique_ptr<Engine>(Connection&)>& load);

}  // namespace MiniGameBench
