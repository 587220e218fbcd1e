// The windowed runner: an SDL window, real time, until the window closes or the frame bound is reached.
#pragma once

#include "app/lib/CommandLine.h"

class Engine;

int RunWindowed(Engine& engine, const LaunchOptions& options);
