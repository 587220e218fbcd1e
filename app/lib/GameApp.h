// Runs the game for a parsed command line: headless or in a window, for a bound of frames or until closed.
#pragma once

#include "app/lib/CommandLine.h"

#include <chrono>

/// Exit status: 0 on a normal end, 1 when the run could not do what was asked.
int RunGame(const LaunchOptions& options,
            std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now());
