// Where the game keeps its store file when the caller names no folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

/// The data folder: `commandLine` (the --data-dir value) when given and non-empty, else $RECESS_DATA_DIR,
/// else $XDG_DATA_HOME/recess-rounds (only an absolute XDG_DATA_HOME counts), else
/// ~/.local/share/recess-rounds. Empty variables count as unset. Does not create the folder.
std::filesystem::path DefaultDataDir(const std::optional<std::string>& commandLine);
