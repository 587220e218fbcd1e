// A fixed crowd scene that any engine can rebuild, for side-by-side timing of start-up, frames and memory.
#pragma once

#include "app/lib/CommandLine.h"

#include <chrono>

class Engine;

/// Builds the crowd scene into the scene being loaded.
void BuildCrowdScene();

/// Runs `recess --scene crowd`: warm-up, measured frames, and the result lines on standard output.
int RunCrowdScene(Engine& engine, const LaunchOptions& options, std::chrono::steady_clock::time_point processStart);
