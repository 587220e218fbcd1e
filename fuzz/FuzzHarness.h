// Shared set-up of the fuzz targets: one quiet headless engine per process and checks that stop the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class Engine;

namespace Fuzz {

/// The process's engine (stores in memory, no data folder), made on first use. The log echo is off
/// unless RECESS_FUZZ_LOG is set, so a reproducer run can show what the game logged.
Engine& HeadlessEngine();

/// The fuzzer's bytes as the text the game would have read.
std::string Text(const uint8_t* data, size_t size);

/// Aborts with `what` when `condition` fails, so libFuzzer keeps the input as a crash.
void Check(bool condition, std::string_view what);

}  // namespace Fuzz
