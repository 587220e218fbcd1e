// Asset folder lookup.
#include "engine/base/Assets.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
// Resolves asset names against one root path that lives for the whole process. FindRoot fills it
// on first use, SetRoot can replace it, and Path and LoadJson both read it through Root.
std::string& RootStorage() {
    static std::string root;
    return root;
}

std::string FindRoot() {
    if (const char* env = std::getenv("RECESS_ASSETS_DIR"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Climbing parent by parent lets an executable in a nested build folder find the assets.
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path()) {
            if (fs::is_directory(dir / "assets" / "settings", ec)) return (dir / "assets").string();
        }
    }
    return RECESS_SOURCE_ASSETS_DIR;
}
}  // namespace

const std::string& Assets::Root() {
    auto& root = RootStorage();
    // An empty string means unset, so SetRoot("") brings the search back.
    if (root.empty()) root = FindRoot();
    return root;
}

void Assets::SetRoot(std::string root) {
    RootStorage() = std::move(root);
}

std::string Assets::Path(const std::string& relative) {
    return (fs::path(Root()) / relative).string();
}

Result<Json> Assets::LoadJson(const std::string& relative) {
    return JsonUtil::ParseFile(Path(relative));
}
