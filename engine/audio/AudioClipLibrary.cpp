// Recipe loading with a warning per fault, and lazy synthesis of the clips.
#include "engine/audio/AudioClipLibrary.h"

#include "engine/audio/SoundSynth.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

struct Entry {
    std::optional<SoundRecipe> recipe;  // empty when the recipe was broken
    AudioClipPtr clip;                  // made on first use
    std::string source;                 // the file it came from, for warnings
};

struct Library {
    bool loaded = false;
    std::map<std::string, Entry, std::less<>> entries;
    std::vector<std::string> order;
    std::map<std::string, AudioClipPtr, std::less<>> silentStandIns;
};

Library& Lib() {
    static Library lib;
    return lib;
}

void EnsureLoaded() {
    Library& lib = Lib();
    if (lib.loaded) return;
    lib.loaded = true;
    AudioClipLibrary::LoadFolder(Assets::Path(AudioClipLibrary::kFolder));
}

AudioClipPtr SilentStandIn(std::string_view name) {
    auto& standIns = Lib().silentStandIns;
    auto it = standIns.find(name);
    if (it == standIns.end())
        it = standIns
                 .emplace(std::string(name),
                          AudioClip::Silent(std::string(name), AudioClipLibrary::kSilenceSeconds))
                 .first;
    return it->second;
}

bool AddRecipe(const Json& item, std::string_view source, size_t index) {
    Library& lib = Lib();
    std::vector<std::string> warnings;
    auto parsed = SoundRecipes::Parse(item, &warnings);
    for (const auto& w : warnings)
        Debug::LogWarning("Sound recipe {} in {}", w, source);
    std::string name;
    if (item.is_object() && item.contains("name") && item["name"].is_string())
        name = item["name"].get<std::string>();
    if (name.empty()) {
        Debug::LogWarning("Sound recipe number {} in {} has no name and is skipped", index + 1, source);
        return false;
    }
    if (!parsed)
        Debug::LogWarning("Sound recipe broken in {}: {}; '{}' plays as silence", source, parsed.error(),
                          name);
    auto existing = lib.entries.find(name);
    if (existing == lib.entries.end())
        lib.order.push_back(name);
    else if (existing->second.source != source)
        Debug::LogWarning("Sound recipe '{}' in {} replaces the one in {}", name, source,
                          existing->second.source);
    Entry entry;
    entry.source = std::string(source);
    if (parsed) entry.recipe = std::move(parsed.value());
    lib.entries[name] = std::move(entry);
    return parsed.ok();
}

}  // namespace

AudioClipPtr AudioClipLibrary::Get(std::string_view name) {
    EnsureLoaded();
    Library& lib = Lib();
    auto it = lib.entries.find(name);
    if (it == lib.entries.end()) {
        Debug::LogWarning("No sound named '{}'; playing {} s of silence instead", name, kSilenceSeconds);
        return SilentStandIn(name);
    }
    Entry& e = it->second;
    if (!e.clip) e.clip = e.recipe ? SoundSynth::Render(*e.recipe) : SilentStandIn(name);
    return e.clip;
}

bool AudioClipLibrary::Has(std::string_view name) {
    EnsureLoaded();
    return Lib().entries.count(name) != 0;
}

std::vector<std::string> AudioClipLibrary::Names() {
    EnsureLoaded();
    return Lib().order;
}

int AudioClipLibrary::LoadFolder(const std::string& folder) {
    Library& lib = Lib();
    lib.loaded = true;
    lib.entries.clear();
    lib.order.clear();
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (ec || files.empty()) {
        Debug::LogWarning("No sound recipes found in {}; every sound plays as silence", folder);
        return 0;
    }
    std::sort(files.begin(), files.end());
    int built = 0;
    for (const auto& file : files) {
        auto doc = JsonUtil::ParseFile(file.string());
        const std::string source = file.filename().string();
        if (!doc) {
            Debug::LogWarning("Sound recipes in {} cannot be read ({}); its sounds play as silence", source,
                              doc.error());
            continue;
        }
        built += LoadDocument(*doc, source);
    }
    return built;
}

int AudioClipLibrary::LoadDocument(const Json& document, std::string_view source) {
    Lib().loaded = true;
    if (document.is_object() && document.contains("name")) return AddRecipe(document, source, 0) ? 1 : 0;
    auto sounds = document.is_object() ? document.find("sounds") : document.end();
    if (sounds == document.end() || !sounds->is_array()) {
        Debug::LogWarning("Sound recipes in {} need a \"sounds\" array; none read", source);
        return 0;
    }
    int built = 0;
    std::map<std::string, int, std::less<>> seen;
    for (size_t i = 0; i < sounds->size(); ++i) {
        const Json& item = (*sounds)[i];
        if (item.is_object() && item.contains("name") && item["name"].is_string()) {
            const std::string name = item["name"].get<std::string>();
            if (seen[name]++ > 0)
                Debug::LogWarning("Sound recipe '{}' appears twice in {}; the later one is used", name,
                                  source);
        }
        built += AddRecipe(item, source, i) ? 1 : 0;
    }
    return built;
}

void AudioClipLibrary::Preload(int threads) {
    EnsureLoaded();
    std::vector<Entry*> todo;
    for (auto& [name, entry] : Lib().entries)
        if (!entry.clip && entry.recipe) todo.push_back(&entry);
    // Longest first, so no thread is left with a long music loop at the end.
    std::sort(todo.begin(), todo.end(), [](const Entry* a, const Entry* b) {
        return SoundSynth::Duration(*a->recipe) * static_cast<float>(a->recipe->layers.size()) >
               SoundSynth::Duration(*b->recipe) * static_cast<float>(b->recipe->layers.size());
    });
    // Each job writes only its own entry and rendering reads only its recipe, so jobs share nothing.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < todo.size(); i = next++)
            todo[i]->clip = SoundSynth::Render(*todo[i]->recipe);
    };
    if (threads <= 0) threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones running, and this one, finish the work
        }
    }
    work();
    for (auto& t : pool)
        t.join();
    for (auto& [name, entry] : Lib().entries)
        if (!entry.clip) entry.clip = SilentStandIn(name);
}

void AudioClipLibrary::Clear() {
    Library& lib = Lib();
    lib.loaded = false;
    lib.entries.clear();
    lib.order.clear();
}
