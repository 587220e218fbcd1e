// Writing files into the data folder: whole files replaced atomically, logs appended with a size bound.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// Every file the game writes into the data folder goes through here (the SQLite store excepted, which has
/// its own transactions). Failures never throw: they return false and are logged once per file per run (an
/// error for a failed write, a warning for a log that reached its bound). Single-threaded, like the store.
namespace DataFile {

/// Replaces `file` with `bytes`: a temporary file in the same folder is written, flushed and synced, then
/// renamed over `file`, and the folder is synced. A reader sees the old file or the new one, never a mix;
/// after a kill or a power cut the old file is intact unless the new one is complete. On failure the old
/// file stays as it was and the temporary file is removed. True once the new contents are durable.
bool Replace(const std::filesystem::path& file, std::string_view bytes);

/// What AppendLine does with a line that would take the file past its bound.
enum class WhenFull {
    /// The file is started afresh (atomically) with this line as its only content.
    StartAfresh,
    /// The line is dropped; the file keeps what it holds.
    Drop,
};

/// Appends `line` and a newline with one write(2) on an O_APPEND descriptor, so lines of a killed process
/// are whole except perhaps the last. Not synced: a kill keeps what the kernel accepted, a power cut may
/// lose the latest lines. The file never grows past `maxBytes` (a line longer than that is dropped). True
/// when the line was written.
bool AppendLine(const std::filesystem::path& file, std::string_view line, size_t maxBytes,
                WhenFull whenFull = WhenFull::StartAfresh);

/// The whole of a file of at most `maxBytes` (read a chunk at a time, so an endless source such as a pipe
/// or /dev/zero stops at the bound). nullopt with `error` set when it cannot be read or is larger.
std::optional<std::string> ReadBounded(const std::filesystem::path& file, size_t maxBytes,
                                       std::string& error);

}  // namespace DataFile
