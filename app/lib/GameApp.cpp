// The game's start: engine, data folder, scenes, then the frame loop of the chosen runner.
#include "app/lib/GameApp.h"

#include "app/lib/SceneRegistry.h"
#include "app/lib/WindowRunner.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/core/Prefabs.h"
#include "liveops/Bootstrapper3rd.h"
#include "platform/PlatformServices.h"

#include <chrono>
#include <cstdio>
#include <random>

namespace {

constexpr int64_t kDefaultHeadlessFrames = 600;  // ten simulated seconds when no bound is given

uint64_t ChooseSeed(const LaunchOptions& o) {
    if (o.seedGiven) return o.seed;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           std::random_device{}();
}

}  // namespace

int RunGame(const LaunchOptions& options) {
    EngineConfig config;
    config.headless = options.headless;
    config.seed = ChooseSeed(options);
    config.dataDir = DefaultDataDir(options.dataDir).string();

    if (options.printRecord) {
        Debug::SetEchoLevel(LogLevel::Warning);
        Engine engine(config);
        std::printf("%s\n", PlayerPrefs::GetString("DataGame_").c_str());
        return 0;
    }

    Engine engine(config);
    // A settings file that cannot be used has been logged; the defaults carry on.
    PlatformServices::InstallDesktop({options.settingsFile, options.remoteConfig});
    liveops::RegisterStartup();
    StartupHooks::RunAll();
    RegisterGameScenes(engine);
    auto boot = engine.LoadSceneAsync(0, LoadSceneMode::Single);

    if (options.autoplay != AutoplayMode::Off)
        Debug::LogWarning("--autoplay: no mini-game has an autopilot yet; the game runs without one");

    if (!options.headless) return RunWindowed(engine, options);

    const int64_t frames = options.frames.value_or(kDefaultHeadlessFrames);
    if (!options.frames) Debug::Log("Headless run without --frames: running {} frames", frames);
    engine.RunFrames(frames);
    if (boot->failed) {
        Debug::LogError("The first scene did not load: {}", boot->error);
        return 1;
    }
    if (options.screenshot) {
        Debug::LogError("--screenshot: this build cannot draw yet; no image was written");
        return 1;
    }
    return 0;
}
