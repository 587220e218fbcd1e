// The game's start: engine, services, scenes, then the frame loop, in a window or headless.
#include "app/lib/GameApp.h"

#include "app/lib/Autoplay.h"
#include "app/lib/CrowdScene.h"
#include "app/lib/SceneRegistry.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/DrawLists.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "ads/AdsStartup.h"
#include "liveops/Bootstrapper3rd.h"
#include "liveops/LiveOpsKit.h"
#include "platform/PlatformServices.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <limits>
#include <random>
#include <thread>

namespace {

constexpr int64_t kDefaultHeadlessFrames = 600;  // ten simulated seconds when no bound is given

uint64_t ChooseSeed(const LaunchOptions& o) {
    if (o.seedGiven) return o.seed;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^ std::random_device{}();
}

/// Opens the window and its renderer: shown for play, hidden for a headless screenshot.
Renderer* AttachRenderer(Engine& engine, bool visible) {
    WindowConfig wc;
    wc.visible = visible;
    wc.vsync = false;  // frames are paced by the loop below
    auto renderer = Renderer::Create(Window::Open(wc));
    if (!renderer) return nullptr;
    renderer->window().SetEventSink([](const SDL_Event& e) {
        if (InputSystem* input = InputSystem::Get()) input->FeedSdlEvent(e);
    });
    return engine.AddModule(std::move(renderer));
}

}  // namespace

int RunGame(const LaunchOptions& options, std::chrono::steady_clock::time_point processStart) {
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
    if (options.scene) {
        // The timing scene runs on the bare engine: no services, no game scenes.
        EventSystem::Get();
        if (!options.headless && !AttachRenderer(engine, true)) {
            Debug::LogError("Cannot open a window; try --headless");
            return 1;
        }
        return RunCrowdScene(engine, options, processStart);
    }
    // Clips synthesise on background threads while the services start and the window and GL open.
    AudioClipLibrary::StartPreload();
    // A settings file that cannot be used has been logged; the defaults carry on.
    PlatformServices::InstallDesktop({options.settingsFile, options.remoteConfig});
    liveops::RegisterStartup();
    ads::RegisterStartup();
    liveops::RegisterPhoneScreens();
    StartupHooks::RunAll();
    RegisterGameScenes(engine);
    EventSystem::Get();

    Renderer* renderer = nullptr;
    FrameDrawLists::wanted = !options.headless || options.screenshot.has_value();  // else nothing draws
    if (!options.headless || options.screenshot) {
        renderer = AttachRenderer(engine, !options.headless);
        if (!renderer) {
            Debug::LogError(options.headless ? "--screenshot needs a display (try xvfb-run)"
                                             : "Cannot open a window; try --headless");
            return 1;
        }
    }
    std::unique_ptr<Autoplay> autoplay;
    if (options.autoplay != AutoplayMode::Off)
        autoplay = std::make_unique<Autoplay>(
            options.autoplay == AutoplayMode::Bad ? AutopilotMode::Bad : AutopilotMode::Good,
            options.levels.value_or(1));

    auto boot = engine.LoadSceneAsync(0, LoadSceneMode::Single);
    // Autoplay runs until its levels are done unless a frame bound is given.
    const int64_t frames = options.frames.value_or(
        options.headless && !autoplay ? kDefaultHeadlessFrames : std::numeric_limits<int64_t>::max());
    if (options.headless && !options.frames && !autoplay)
        Debug::Log("Headless run without --frames: running {} frames", frames);

    using Clock = std::chrono::steady_clock;
    auto lastFrame = Clock::now();
    for (int64_t frame = 0; frame < frames; ++frame) {
        if (renderer && !renderer->window().PollEvents()) break;
        // The run ends with autoplay's last level; a screenshot then takes one more frame.
        const bool last = (autoplay && autoplay->done()) || frame == frames - 1;
        if (options.screenshot && last) renderer->RequestScreenshot(*options.screenshot);
        if (autoplay && autoplay->done() && !options.screenshot) break;
        if (options.headless) {
            engine.Step();
            if (autoplay) autoplay->Tick();
            if (autoplay && last && autoplay->done()) break;
            continue;
        }
        auto now = Clock::now();
        engine.Frame(std::chrono::duration<double>(now - lastFrame).count());
        if (autoplay) autoplay->Tick();
        if (autoplay && last && autoplay->done()) break;
        lastFrame = now;
        const int target = Application::targetFrameRate > 0 ? Application::targetFrameRate : 60;
        auto next = now + std::chrono::duration<double>(1.0 / target);
        std::this_thread::sleep_until(next);
    }
    if (boot->failed) {
        Debug::LogError("The first scene did not load: {}", boot->error);
        return 1;
    }
    if (autoplay) {
        autoplay->PrintSummary();
        return autoplay->exitCode();
    }
    return 0;
}
