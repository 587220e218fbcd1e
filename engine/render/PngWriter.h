// Writes RGBA pixel rows to PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace PngWriter {
/// Writes `rgba` (rows bottom first, width x height x 4 bytes) to `path`; false (with a log line) on failure.
bool Write(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);
}  // namespace PngWriter
