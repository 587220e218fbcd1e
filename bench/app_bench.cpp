// The game as its executable runs it: start-up in fresh processes, scene loads, memory of a whole pass.
#include "bench/app_bench.h"

#include "ads/AdsStartup.h"
#include "app/lib/SceneRegistry.h"
#include "bench/ChildProcess.h"
#include "bench/GameLevels.h"
#include "core/GameConfig.h"
#include "core/SceneKit.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/EventSystem.h"
#include "liveops/Bootstrapper3rd.h"
#include "platform/PlatformServices.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <memory>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kNoDisplayExit = 3;
constexpr const char* kNoDisplay = "no display for a window: run under xvfb-run";
// A load that has not activated after this many frames is stuck, not slow.
constexpr int kMaxLoadFrames = 600;

double MsSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

/// `recess` of the same build: $RECESS_EXECUTABLE, else app/recess beside this build's bench/ folder.
std::string RecessExecutable() {
    if (const char* env = std::getenv("RECESS_EXECUTABLE"); env && *env) return env;
    const std::string self = SelfExecutable();
    if (self.empty()) return {};
    return (std::filesystem::path(self).parent_path().parent_path() / "app" / "recess").string();
}

/// Reads "key value" pairs from a probe's output; a key missing from it reads as a negative value.
double Field(const std::string& text, const std::string& key) {
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        if (word != key) continue;
        double v = -1;
        if (in >> v) return v;
    }
    return -1;
}

/// Sets an environment variable for the children started while it lives, and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        had_ = std::getenv(name) != nullptr;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// Start-up in a fresh process each time, so the first window and GL context are cold as they are for a
// player; the figure is measured inside the child from the start of its main. `coldShaders`: Mesa's
// on-disk shader cache is a fresh, empty folder each time (a first start after an install); otherwise it
// is the user's own, warm after the first run.
void BM_GameStartupToFirstDrawnFrame(benchmark::State& state, bool coldShaders) {
    const std::string self = SelfExecutable();
    // The probe's parts: to the services and hooks done, the window and renderer, the loading scene's
    // request to activation, and drawing the first frame with it.
    const char* parts[] = {"services_ms", "window_ms", "scene_ms", "frame_ms"};
    double sums[std::size(parts)] = {};
    double cpu = 0;
    for (auto _ : state) {
        TempDir data("recess-bench-startup");
        TempDir shaderCache("recess-bench-shaders");
        std::optional<ScopedEnv> cache;
        if (coldShaders) cache.emplace("MESA_SHADER_CACHE_DIR", shaderCache.path());
        ChildResult run = RunChild({self, kStartupProbeArg, data.path()}, 60);
        if (run.exitCode == kNoDisplayExit) {
            state.SkipWithError(kNoDisplay);
            return;
        }
        const double total = Field(run.output, "startup_ms");
        if (!run.ok() || total < 0) {
            state.SkipWithError(("start-up probe failed: " + run.Describe()).c_str());
            return;
        }
        state.SetIterationTime(total / 1000.0);
        for (size_t i = 0; i < std::size(parts); ++i)
            sums[i] += Field(run.output, parts[i]);
        cpu += run.cpuSeconds * 1000.0;
    }
    using C = benchmark::Counter;
    for (size_t i = 0; i < std::size(parts); ++i)
        state.counters[parts[i]] = C(sums[i], C::kAvgIterations);
    state.counters["child_cpu_ms"] = C(cpu, C::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_GameStartupToFirstDrawnFrame, warm, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_GameStartupToFirstDrawnFrame, cold, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

/// Reads "key a b c" from a child's output: the value after `word` on the line starting with `key`.
double LineField(const std::string& text, const std::string& key, const std::string& word) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        std::string first;
        if (!(l >> first) || first != key) continue;
        std::string w;
        while (l >> w)
            if (w == word) {
                double v = -1;
                if (l >> v) return v;
            }
    }
    return -1;
}

// The crowd scene drawn in a window by the game's executable (600 frames after 60 of warm-up, no vsync),
// in a child through a fresh go-between so its peak resident memory is its own.
void BM_CrowdDrawnFrame(benchmark::State& state) {
    const std::string recess = RecessExecutable();
    if (recess.empty() || !std::filesystem::exists(recess)) {
        state.SkipWithError(("no recess executable at '" + recess + "' (set RECESS_EXECUTABLE)").c_str());
        return;
    }
    double median = 0, p99 = 0, first = 0, peak = 0;
    for (auto _ : state) {
        ChildResult run = RunChildMeasured({recess, "--scene", "crowd", "--frames", "600"}, 120);
        median = LineField(run.output, "frame_ms", "median");
        p99 = LineField(run.output, "frame_ms", "p99");
        first = Field(run.output, "first_frame_ms");
        if (!run.ok() || median < 0) {
            state.SkipWithError(("the crowd scene did not run: " + run.Describe()).c_str());
            return;
        }
        state.SetIterationTime(median / 1000.0);
        peak = std::max(peak, static_cast<double>(run.peakRssKiB) * 1024.0 / 1e6);
    }
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["p99_over_median"] = median > 0 ? p99 / median : 0;
    state.counters["first_frame_ms"] = first;
    state.counters["peak_rss_mb"] = peak;
}
BENCHMARK(BM_CrowdDrawnFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Request to activated, straight through the engine: the cover fade and hold the game flow puts around a
// load are waits, not work, and are left out. The timed load is the scene's first in a fresh engine that
// holds only the run-long managers, so the per-run caches (painted sprites, parsed controllers) are cold,
// as for the first level of a run; `again_ms` is the same scene loaded over itself (a retry), caches warm
// and the old level's teardown included.
void BM_SceneLoad(benchmark::State& state, int buildIndex) {
    Debug::SetEchoLevel(LogLevel::Error);
    double objects = 0, again = 0;
    auto load = [&](Engine& engine) {
        auto op = SceneManager::LoadSceneAsync(buildIndex, LoadSceneMode::Single);
        for (int frame = 0; frame < kMaxLoadFrames && !op->isDone; ++frame)
            engine.Step();
        return op;
    };
    auto failure = [](const AsyncOperation& op) {
        return op.failed ? "the load failed: " + op.error : std::string("the load never activated");
    };
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        RegisterGameScenes(*engine);
        SceneKit::EnsurePersistentManagers();
        GameConfig::I()->SetGameSceneIDs({buildIndex});
        engine->Step();  // the managers' own starts are not part of the load
        state.ResumeTiming();
        auto first = load(*engine);
        state.PauseTiming();
        if (!first->isDone || first->failed) {
            state.SkipWithError(failure(*first).c_str());
            state.ResumeTiming();
            break;
        }
        objects = static_cast<double>(engine->objectCount());
        engine->RunFrames(2);  // the level's starts run; it is up and playing
        const auto againStart = Clock::now();
        auto second = load(*engine);
        again += MsSince(againStart);
        if (!second->isDone || second->failed) {
            state.SkipWithError(("again: " + failure(*second)).c_str());
            state.ResumeTiming();
            break;
        }
        engine.reset();  // tearing down is not the load
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
    state.counters["again_ms"] = benchmark::Counter(again, benchmark::Counter::kAvgIterations);
}

// The whole pass headless, in a child started through a fresh go-between: a child spawned straight from
// this process would count this process's resident memory (by now over 100 MB) as its own peak.
void BM_AutoplayPeakMemory(benchmark::State& state, int levels) {
    const std::string recess = RecessExecutable();
    if (recess.empty() || !std::filesystem::exists(recess)) {
        state.SkipWithError(("no recess executable at '" + recess + "' (set RECESS_EXECUTABLE)").c_str());
        return;
    }
    for (auto _ : state) {
        TempDir data("recess-bench-autoplay");
        // A level the good autopilot plays is about a simulated minute, a few wall seconds each; the limit
        // is for a hang.
        ChildResult run = RunChildMeasured({recess, "--headless", "--autoplay", "--levels",
                                            std::to_string(levels), "--data-dir", data.path(), "--seed", "1"},
                                           120.0 + 120.0 * levels);
        if (!run.ok()) {
            state.SkipWithError(("autoplay failed: " + run.Describe()).c_str());
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        state.counters["peak_rss_mb"] = static_cast<double>(run.peakRssKiB) * 1024.0 / 1e6;
        state.counters["child_cpu_s"] = run.cpuSeconds;
    }
    state.counters["levels"] = levels;
}

}  // namespace

int RunStartupProbe(const char* dataDir, Clock::time_point mainStart) {
    Debug::SetEchoLevel(LogLevel::Error);
    // The order of RunGame (app/lib/GameApp.cpp): engine, services and start-up hooks, scenes, window.
    EngineConfig config;
    config.headless = false;
    config.dataDir = dataDir ? dataDir : "";
    Engine engine(config);
    AudioClipLibrary::StartPreload();
    PlatformServices::InstallDesktop({});
    liveops::RegisterStartup();
    ads::RegisterStartup();
    StartupHooks::RunAll();
    RegisterGameScenes(engine);
    EventSystem::Get();
    const double services = MsSince(mainStart);

    WindowConfig wc;
    wc.visible = false;  // drawn offscreen and blitted all the same, without a window popping up
    wc.vsync = false;
    auto window = Window::Open(wc);
    if (!window) {
        std::fprintf(stderr, "%s\n", kNoDisplay);
        return kNoDisplayExit;
    }
    auto created = Renderer::Create(std::move(window));
    if (!created) {
        std::fprintf(stderr, "no renderer for the window\n");
        return 1;
    }
    Renderer* renderer = engine.AddModule(std::move(created));
    const double windowReady = MsSince(mainStart);

    auto boot = engine.LoadSceneAsync(SceneKit::kLoadingScene, LoadSceneMode::Single);
    auto last = Clock::now();
    auto frame = [&] {
        renderer->window().PollEvents();
        const auto now = Clock::now();
        engine.Frame(std::chrono::duration<double>(now - last).count());
        last = now;
    };
    for (int i = 0; i < kMaxLoadFrames && !boot->isDone; ++i)
        frame();
    if (!boot->isDone || boot->failed) {
        std::fprintf(stderr, "the loading scene did not load: %s\n", boot->error.c_str());
        return 1;
    }
    const double loaded = MsSince(mainStart);
    frame();  // activation ends a frame; the next one is the first with the loading scene in it
    const double drawn = MsSince(mainStart);
    std::printf("startup_ms %.3f services_ms %.3f window_ms %.3f scene_ms %.3f frame_ms %.3f\n", drawn,
                services, windowReady - services, loaded - windowReady, drawn - loaded);
    std::fflush(stdout);
    return 0;
}

void RegisterAppBenchmarks(const std::vector<int>& levels) {
    std::vector<int> games = levels;
    std::sort(games.begin(), games.end());
    games.erase(std::unique(games.begin(), games.end()), games.end());
    for (int buildIndex : games) {
        const std::string name = "BM_SceneLoad/game" + std::to_string(GameLevels::GameNumber(buildIndex));
        benchmark::RegisterBenchmark(name.c_str(), BM_SceneLoad, buildIndex)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    }
    if (!levels.empty())
        benchmark::RegisterBenchmark("BM_AutoplayPeakMemory", BM_AutoplayPeakMemory,
                                     static_cast<int>(levels.size()))
            ->UseManualTime()
            ->Unit(benchmark::kSecond)
            ->Iterations(1);
}
