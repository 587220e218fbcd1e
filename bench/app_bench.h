// Benchmarks of the game as its executable runs it: start-up to the first drawn frame in a fresh process,
// a scene load per mini-game, and the peak memory of a headless autoplay of every level.
#pragma once

#include <chrono>
#include <vector>

/// The argument that makes recess_bench run one start-up and print its figures instead of benchmarking.
inline constexpr const char* kStartupProbeArg = "--startup-probe";

/// One game start-up in this process, as the app does it, to its first frame with the loading scene drawn
/// into a hidden window, with the record in `dataDir`. Prints "startup_ms T" and its parts (services_ms,
/// window_ms, scene_ms, frame_ms), in milliseconds since `mainStart`, and returns 0; without a display it
/// says so and returns 3.
int RunStartupProbe(const char* dataDir, std::chrono::steady_clock::time_point mainStart);

/// Registers the benchmarks that depend on which mini-games exist: `levels` are the build indices of the
/// level list (GameLevels::Existing).
void RegisterAppBenchmarks(const std::vector<int>& levels);
