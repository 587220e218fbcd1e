// Where the authored data lives, and loading it.
#pragma once

#include "engine/base/Json.h"

#include <string>

class Assets {
public:
    /// The assets folder: RECESS_ASSETS_DIR, else `assets/` beside the executable's folder, else the source
    /// tree.
    static const std::string& Root();
    static void SetRoot(std::string root);
    /// Absolute path of a file under the assets folder.
    static std::string Path(const std::string& relative);
    /// Loads and parses a JSON asset; a missing or broken file is an error value.
    static Result<Json> LoadJson(const std::string& relative);
};
