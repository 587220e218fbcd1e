// Reads clip files in name order so duplicates resolve the same way on every machine.
#include "engine/anim/AnimationLibrary.h"

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace {

// Loads authored clips and controllers on demand and keeps them in one process-wide cache. The
// first request that needs a clip reads the whole clip folder; controllers are read one file at a
// time, and their clip names resolve against those same clips. Failures are cached as well, so a
// missing name or unreadable controller is not retried or reported again until Clear replaces the
// cache. Results are shared pointers, so whoever holds a clip or controller keeps it alive after a
// Clear.
struct Cache {
    bool clipsRead = false;
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
    std::set<std::string> missing;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// The comma expression is there for its side effect: the clearing callback is registered during
// static initialisation, and the bool only gives that call a place to run.
const bool registered = (ProcessState::Register([] { AnimationLibrary::Clear(); }), true);

// Accepts three shapes: an array of clips, an object whose "clips" entry holds them, or one bare
// clip object. A bad clip is skipped alone; the rest of its file still loads.
void ReadClipFile(const std::filesystem::path& path, Cache& cache) {
    auto json = JsonUtil::ParseFile(path.string());
    if (!json) {
        Debug::LogWarning("Animation clips: cannot read {}: {}", path.filename().string(), json.error());
        return;
    }
    const Json* list = &*json;
    if (json->is_object() && json->contains("clips")) list = &(*json)["clips"];
    auto add = [&](const Json& data) {
        auto clip = AnimationClip::FromJson(data);
        if (!clip) {
            Debug::LogWarning("Animation clips: {} in {}; skipped", clip.error(), path.filename().string());
            return;
        }
        // The search covers clips from earlier files too, so a name is unique across the whole
        // folder.
        for (const auto& c : cache.clips)
            if (c->name == clip.value()->name) {
                Debug::LogWarning("Animation clips: '{}' is defined again in {}; the first kept", c->name,
                                  path.filename().string());
                return;
            }
        cache.clips.push_back(std::move(clip.value()));
    };
    if (list->is_array()) {
        for (const auto& data : *list)
            add(data);
    } else if (list->is_object()) {
        add(*list);
    } else {
        Debug::LogWarning("Animation clips: {} holds neither a clip nor a list of clips",
                          path.filename().string());
    }
}

void ReadClips(Cache& cache) {
    if (cache.clipsRead) return;
    // Set before reading, so a folder that cannot be listed costs one attempt and one warning.
    cache.clipsRead = true;
    std::error_code ec;
    const std::filesystem::path dir = Assets::Path("anim/clips");
    std::vector<std::filesystem::path> files;
    // With the error code overload, a folder that cannot be opened gives an empty range and sets
    // ec instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) Debug::LogWarning("Animation clips: cannot list {}: {}", dir.string(), ec.message());
    std::sort(files.begin(), files.end());
    for (const auto& f : files)
        ReadClipFile(f, cache);
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(const std::string& name) {
    Cache& cache = TheCache();
    ReadClips(cache);
    for (const auto& c : cache.clips)
        if (c->name == name) return c;
    // insert reports true only the first time a name goes in, which limits the warning to once per
    // name.
    if (cache.missing.insert("clip:" + name).second)
        Debug::LogWarning("Animation clips: no clip named '{}'", name);
    return nullptr;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(const std::string& name) {
    Cache& cache = TheCache();
    // A remembered failure is found here as well and comes back as null without touching the disk.
    if (auto it = cache.controllers.find(name); it != cache.controllers.end()) return it->second;
    auto json = Assets::LoadJson("anim/controllers/" + name + ".json");
    std::shared_ptr<const AnimatorController> controller;
    if (!json) {
        Debug::LogWarning("Animator controller '{}': cannot read it: {}", name, json.error());
    } else {
        // Missing clips are reported by the controller with the state that wanted them.
        auto resolve = [&cache](const std::string& clip) -> std::shared_ptr<const AnimationClip> {
            // Clip files are read only once a controller actually asks for a clip.
            ReadClips(cache);
            for (const auto& c : cache.clips)
                if (c->name == clip) return c;
            return nullptr;
        };
        auto read = AnimatorController::FromJson(*json, resolve);
        if (read)
            controller = std::move(read.value());
        else
            Debug::LogWarning("Animator controller '{}': {}", name, read.error());
    }
    cache.controllers[name] = controller;  // a failure is remembered too: one warning, not one per animator
    return controller;
}

std::vector<std::string> AnimationLibrary::ClipNames() {
    Cache& cache = TheCache();
    ReadClips(cache);
    std::vector<std::string> names;
    for (const auto& c : cache.clips)
        names.push_back(c->name);
    return names;
}

void AnimationLibrary::Clear() {
    TheCache() = Cache{};
}
