// The data folder chain: command line, then environment, then the XDG default.
#include "engine/storage/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"

namespace {

// Treats an empty variable as unset and returns a copy, so later changes to the environment cannot
// affect it.
std::optional<std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') return std::nullopt;
    return std::string(v);
}

std::optional<std::string> HomeDir() {
    if (auto home = Env("HOME")) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, hence the fallback size. The strings in
    // entry point into this buffer, so the folder is copied out before it goes.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry still returns 0, with found left null, so both are checked.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && *found->pw_dir != '\0')
        return std::string(found->pw_dir);
    return std::nullopt;
}

}  // namespace

std::filesystem::path DefaultDataDir(const std::optional<std::string>& commandLine) {
    constexpr const char* kAppFolder = "recess-rounds";
    // This and RECESS_DATA_DIR are used exactly as given; the later choices append the app folder.
    if (commandLine && !commandLine->empty()) return *commandLine;
    if (auto dir = Env("RECESS_DATA_DIR")) return *dir;
    if (auto xdg = Env("XDG_DATA_HOME")) {
        // The XDG rules say a relative value is invalid and must be ignored.
        if (std::filesystem::path(*xdg).is_absolute()) return std::filesystem::path(*xdg) / kAppFolder;
    }
    if (auto home = HomeDir()) return std::filesystem::path(*home) / ".local" / "share" / kAppFolder;
    std::error_code ec;
    // The error_code form does not throw; on failure the path is empty and the result is a
    // relative folder.
    std::filesystem::path here = std::filesystem::current_path(ec);
    Debug::LogWarning("Storage: no home folder is known; keeping data in {}", (here / kAppFolder).string());
    return here / kAppFolder;
}
