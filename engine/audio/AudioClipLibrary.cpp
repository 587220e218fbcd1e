// Recipe loading with a warning per fault, and synthesis of the clips: on first use, or ahead of it on
// background threads or in slices on the main thread. The main thread never waits for a thread's clip.
#include "engine/audio/AudioClipLibrary.h"

#include "engine/audio/SoundSynth.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace fs = std::filesystem;

namespace {

enum class ClipState : uint8_t { Waiting, Making, Ready };

struct Entry {
    std::optional<SoundRecipe> recipe;  // empty when the recipe was broken
    AudioClipPtr clip;                  // set once Ready; null after a failed synthesis until Get stands in
    std::string source;                 // the file it came from, for warnings
    ClipState state = ClipState::Waiting;
    std::string failure;  // why the synthesis failed, for its one error line
};

struct Library;
void StopThreads(Library& lib);

struct Library {
    bool loaded = false;
    std::map<std::string, Entry, std::less<>> entries;
    std::vector<std::string> order;
    std::map<std::string, AudioClipPtr, std::less<>> silentStandIns;
    AudioClipLibrary::Synthesiser synthesiser;  // empty: SoundSynth::Render

    // Synthesis ahead of use. While threads run, the entries, their recipes and the synthesiser do not
    // change (every call that changes them joins the threads first); the threads touch only the state,
    // clip and failure of entries in `jobs`, and only under `mutex`. Without threads the main thread
    // works through `jobs` itself in `PreloadStep`.
    std::mutex mutex;
    std::vector<Entry*> jobs;  // longest first
    size_t nextJob = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
    bool threaded = RECESS_AUDIO_THREADS != 0;
    std::atomic<int64_t> made{0};

    // A process that ends during start-up must not end on joinable threads.
    ~Library() { StopThreads(*this); }
};

Library& Lib() {
    static Library lib;
    return lib;
}

int DefaultThreads() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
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

void Describe(std::string& out, const char* what) noexcept {
    try {
        out = what;
    } catch (...) {
        out.clear();  // no memory for the words either; the error line still names the sound
    }
}

/// The recipe's clip, or null with `failure` filled; never throws (it runs on synthesis threads).
AudioClipPtr Synthesise(const Library& lib, const SoundRecipe& recipe, std::string& failure) noexcept {
    try {
        std::shared_ptr<AudioClip> clip =
            lib.synthesiser ? lib.synthesiser(recipe) : SoundSynth::Render(recipe);
        if (!clip) Describe(failure, "no clip was made");
        return clip;
    } catch (const std::exception& e) {
        Describe(failure, e.what());
    } catch (...) {
        Describe(failure, "an unknown exception");
    }
    return nullptr;
}

/// Makes the entry's clip on this thread. One that another thread is making is made here as well rather
/// than waited for (the same samples); whichever is done first is kept. `lock` holds the library's mutex,
/// and holds it again on return.
void Make(Library& lib, Entry& e, std::unique_lock<std::mutex>& lock) {
    if (e.state == ClipState::Ready) return;
    e.state = ClipState::Making;
    lock.unlock();
    std::string failure;
    AudioClipPtr clip = Synthesise(lib, *e.recipe, failure);
    lib.made.fetch_add(1, std::memory_order_relaxed);
    lock.lock();
    if (e.state == ClipState::Ready) return;
    e.clip = std::move(clip);
    e.failure = std::move(failure);
    e.state = ClipState::Ready;
}

/// Takes queued clips that nobody is making yet until none is left or the threads are told to stop.
void RunJobs(Library& lib) {
    std::unique_lock lock(lib.mutex);
    while (!lib.stopping) {
        while (lib.nextJob < lib.jobs.size() && lib.jobs[lib.nextJob]->state != ClipState::Waiting)
            ++lib.nextJob;
        if (lib.nextJob == lib.jobs.size()) return;
        Make(lib, *lib.jobs[lib.nextJob++], lock);
    }
}

/// Lets each thread finish the clip it holds, then joins them all; clips nobody took stay waiting.
void StopThreads(Library& lib) {
    {
        std::lock_guard lock(lib.mutex);
        lib.stopping = true;
    }
    for (auto& t : lib.threads)
        t.join();
    lib.threads.clear();
    std::lock_guard lock(lib.mutex);
    lib.stopping = false;
    lib.jobs.clear();
    lib.nextJob = 0;
}

/// The entry's clip, made here or waited for; a failed synthesis reports once and stands in silence.
AudioClipPtr ReadyClip(std::string_view name, Entry& e) {
    if (!e.recipe) {
        if (!e.clip) e.clip = SilentStandIn(name);
        return e.clip;
    }
    Library& lib = Lib();
    std::unique_lock lock(lib.mutex);
    if (e.state != ClipState::Ready) Make(lib, e, lock);
    if (!e.clip) {
        Debug::LogError("Sound '{}' could not be synthesised ({}); it plays as silence", name, e.failure);
        e.clip = SilentStandIn(name);
    }
    return e.clip;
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
    return ReadyClip(it->first, it->second);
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
    StopThreads(lib);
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
    StopThreads(Lib());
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

void AudioClipLibrary::StartPreload(int threads) {
    EnsureLoaded();
    Library& lib = Lib();
    if (!lib.threads.empty()) return;
    // No thread runs yet, so the queue and the states are this thread's alone until the first starts.
    lib.jobs.clear();
    lib.nextJob = 0;
    for (auto& [name, entry] : lib.entries)
        if (entry.recipe && entry.state == ClipState::Waiting) lib.jobs.push_back(&entry);
    if (lib.jobs.empty()) return;
    // Longest first, so no thread is left with a long music loop at the end.
    std::sort(lib.jobs.begin(), lib.jobs.end(), [](const Entry* a, const Entry* b) {
        return SoundSynth::Duration(*a->recipe) * static_cast<float>(a->recipe->layers.size()) >
               SoundSynth::Duration(*b->recipe) * static_cast<float>(b->recipe->layers.size());
    });
    if (!lib.threaded) return;  // PreloadStep works through the queue
    if (threads <= 0) threads = DefaultThreads();
    threads = std::min(threads, static_cast<int>(lib.jobs.size()));
    for (int t = 0; t < threads; ++t) {
        try {
            lib.threads.emplace_back(RunJobs, std::ref(lib));
        } catch (const std::exception& e) {  // no more threads to be had, or no memory for one
            if (lib.threads.empty())
                Debug::LogWarning("No thread for sound synthesis ({}); clips are made when first asked for",
                                  e.what());
            break;  // the threads running, and first uses, make the rest
        }
    }
}

bool AudioClipLibrary::PreloadStep(double budgetSeconds) {
    Library& lib = Lib();
    if (!lib.threads.empty()) return PreloadDone();
    if (lib.nextJob >= lib.jobs.size()) return true;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::unique_lock lock(lib.mutex);
    while (lib.nextJob < lib.jobs.size()) {
        Entry& e = *lib.jobs[lib.nextJob++];
        if (e.state == ClipState::Ready) continue;
        Make(lib, e, lock);
        if (std::chrono::duration<double>(Clock::now() - start).count() >= budgetSeconds) break;
    }
    return lib.nextJob >= lib.jobs.size();
}

bool AudioClipLibrary::PreloadDone() {
    Library& lib = Lib();
    std::lock_guard lock(lib.mutex);
    for (size_t i = lib.threads.empty() ? lib.nextJob : 0; i < lib.jobs.size(); ++i)
        if (lib.jobs[i]->state != ClipState::Ready) return false;
    return true;
}

void AudioClipLibrary::SetThreaded(bool on) {
    Library& lib = Lib();
    if (!on) StopThreads(lib);
    lib.threaded = on;
}

bool AudioClipLibrary::threaded() {
    return Lib().threaded;
}

int64_t AudioClipLibrary::MadeCount() {
    return Lib().made.load(std::memory_order_relaxed);
}

void AudioClipLibrary::Preload(int threads) {
    EnsureLoaded();
    Library& lib = Lib();
    if (threads <= 0) threads = DefaultThreads();
    if (lib.threads.empty() && threads > 1) StartPreload(threads - 1);
    RunJobs(lib);      // this thread takes its share
    StopThreads(lib);  // and the others finish what they hold
    // What no thread took (none could be started, or it was queued by nobody) is made here.
    for (auto& [name, entry] : lib.entries)
        ReadyClip(name, entry);
}

void AudioClipLibrary::Clear() {
    Library& lib = Lib();
    StopThreads(lib);
    lib.loaded = false;
    lib.entries.clear();
    lib.order.clear();
}

void AudioClipLibrary::SetSynthesiser(Synthesiser synthesiser) {
    Library& lib = Lib();
    StopThreads(lib);
    lib.synthesiser = std::move(synthesiser);
}
