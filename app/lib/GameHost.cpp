// One drawn frame of the game per call, in a window or headless.
#include "app/lib/GameHost.h"

#include "ads/AdsStartup.h"
#include "app/lib/Autoplay.h"
#include "app/lib/SceneRegistry.h"
#include "games/common/Autopilot.h"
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
#include "engine/ui/EventSystem.h"
#include "liveops/Bootstrapper3rd.h"
#include "liveops/LiveOpsKit.h"
#include "platform/PlatformServices.h"
#include "platform/ads/AdShowLog.h"
#include "ui/UIAllGame.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

namespace {

constexpr int64_t kDefaultHeadlessFrames = 600;  // ten simulated seconds when no bound is given

uint64_t ChooseSeed(const LaunchOptions& o) {
    if (o.seedGiven) return o.seed;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           std::random_device{}();
}

/// Drawn frames a second of a window: the asked rate, else the display's, else 60.
double WindowDrawnHz(const LaunchOptions& o) {
    if (o.drawnHz) return *o.drawnHz;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate >= kMinDrawnHz &&
        mode.refresh_rate <= kMaxDrawnHz)
        return mode.refresh_rate;
    return Engine::kLogicHz;
}

}  // namespace

EngineConfig GameEngineConfig(const LaunchOptions& options) {
    EngineConfig config;
    config.headless = options.headless;
    config.seed = ChooseSeed(options);
    config.dataDir = DefaultDataDir(options.dataDir).string();
    if (options.drawnHz) config.drawnHz = *options.drawnHz;
    return config;
}

std::unique_ptr<Renderer> OpenRenderer(bool visible) {
    WindowConfig wc;
    wc.visible = visible;
    wc.vsync = false;  // frames are paced by the host's caller
    auto renderer = Renderer::Create(Window::Open(wc));
    if (!renderer) return nullptr;
    renderer->window().SetEventSink([](const SDL_Event& e) {
        if (InputSystem* input = InputSystem::Get()) input->FeedSdlEvent(e);
    });
    return renderer;
}

Renderer* AttachRenderer(Engine& engine, bool visible) {
    auto renderer = OpenRenderer(visible);
    return renderer ? engine.AddModule(std::move(renderer)) : nullptr;
}

GameHost::GameHost(const LaunchOptions& options) : options_(options) {
    const EngineConfig config = GameEngineConfig(options);
    // Before the engine opens the store: a second process on the folder must not write anything to it,
    // or the two would each overwrite the other's progress.
    lock_ = std::make_unique<DataFolderLock>(config.dataDir);
    if (lock_->outcome() == DataFolderLock::Outcome::Busy) {
        std::fprintf(stderr,
                     "recess: the data folder %s is in use by another recess process; close it first (or give "
                     "another folder with --data-dir)\n",
                     config.dataDir.c_str());
        folderBusy_ = true;
        return;
    }
    if (lock_->outcome() == DataFolderLock::Outcome::Unavailable)
        Debug::LogWarning("The data folder {} cannot be locked ({}); another process could use it at once",
                          config.dataDir, lock_->reason());
    engine_ = std::make_unique<Engine>(config);
    // In a window every clip synthesises behind the loading screen (on background threads where there
    // are any) while the services start and the window and GL open. Headless runs make each scene's
    // clips as it loads instead.
    if (!options.headless) AudioClipLibrary::StartPreload();
    if (options.adLog) AdShowLog::Open(*options.adLog);
    // A settings file that cannot be used has been logged; the defaults carry on.
    PlatformServices::InstallDesktop({options.settingsFile, options.remoteConfig});
    liveops::RegisterStartup();
    ads::RegisterStartup();
    liveops::RegisterPhoneScreens();
    StartupHooks::RunAll();
    RegisterGameScenes(*engine_);
    EventSystem::Get();

    // A headless screenshot opens its hidden window now (a missing display ends the run at once) but
    // draws only the frames just before the shot: the picture is the same, the run far shorter.
    FrameDrawLists::wanted = !options.headless;  // else nothing draws
    if (!options.headless) {
        renderer_ = AttachRenderer(*engine_, true);
    } else if (options.screenshot) {
        laterRenderer_ = OpenRenderer(false);
    }
    if (!options.headless || options.screenshot) {
        if (!renderer_ && !laterRenderer_) {
            Debug::LogError(options.headless ? "--screenshot needs a display (try xvfb-run)"
                                             : "Cannot open a window; try --headless");
            return;
        }
    }
    if (!options.headless) drawnInterval_ = 1.0 / WindowDrawnHz(options);
    if (options.autoplay != AutoplayMode::Off)
        autoplay_ = std::make_unique<Autoplay>(
            options.autoplay == AutoplayMode::Bad ? AutopilotMode::Bad : AutopilotMode::Good,
            options.levels.value_or(1));
    // The seed of the run, turned, so these draws are not the game's own.
    if (autoplay_ && options.reviveAcceptPercent)
        Autopilot::SetReviveAnswers(*options.reviveAcceptPercent / 100.0, config.seed ^ 0x9e3779b97f4a7c15ull);

    boot_ = engine_->LoadSceneAsync(0, LoadSceneMode::Single);
    // Autoplay runs until its levels are done unless a frame bound is given.
    frames_ = options.frames.value_or(options.headless && !autoplay_ ? kDefaultHeadlessFrames
                                                                     : std::numeric_limits<int64_t>::max());
    if (options.headless && !options.frames && !autoplay_)
        Debug::Log("Headless run without --frames: running {} frames", frames_);
    ok_ = true;
}

GameHost::~GameHost() {
    autoplay_.reset();
    engine_.reset();
}

bool GameHost::ScreenSettled() {
    // The result screen is up when autoplay counts the level; its cover is still fading out then.
    if (autoplayDoneAt_ < 0) autoplayDoneAt_ = Time::realtimeSinceStartup;
    const double waited = Time::realtimeSinceStartup - autoplayDoneAt_;
    UIAllGame* cover = UIAllGame::I();
    const bool lifted = !cover || !cover->touchBlocked();
    return (lifted && waited >= kResultSettleSeconds) || waited >= kResultSettleLimitSeconds;
}

bool GameHost::RunFrame(double realSeconds) {
    if (!ok_ || over_) return false;
    if (renderer_ && !renderer_->window().PollEvents()) return !(over_ = true);
    if (frame_ >= frames_) return !(over_ = true);
    const bool autoplayDone = autoplay_ && autoplay_->done();
    if (autoplayDone && !options_.screenshot) return !(over_ = true);
    // The run ends with autoplay's last level (its result screen once settled, for a screenshot) or
    // with the frame bound; the screenshot is taken in the last frame.
    const bool settled = autoplayDone && (options_.frames || ScreenSettled());
    if (laterRenderer_ && (settled || frame_ >= frames_ - 2)) {
        // Drawing starts a frame ahead of the shot, so the lists that logic frames fill are there.
        renderer_ = engine_->AddModule(std::move(laterRenderer_));
        FrameDrawLists::wanted = true;
        drawingSince_ = frame_;
    }
    const bool drawn = renderer_ && frame_ > drawingSince_;
    const bool last = frame_ == frames_ - 1 || (settled && (drawn || !options_.screenshot));
    if (options_.screenshot && last && !screenshotRequested_) {
        renderer_->RequestScreenshot(*options_.screenshot);
        screenshotRequested_ = true;
    }
    if (options_.headless) {
        // The player leaves the app and comes back between two frames, as a phone's pause does.
        if (nextPause_ < options_.pauses.size() &&
            Time::realtimeSinceStartup >= options_.pauses[nextPause_].first)
            engine_->SimulatePause(options_.pauses[nextPause_++].second);
        engine_->Step();
    } else {
        // A frame that comes on the display's beat counts as exactly one period: pacing jitter must not
        // make the logic alternate between no frame and two.
        if (std::abs(realSeconds - drawnInterval_) < kBeatTolerance * drawnInterval_)
            realSeconds = drawnInterval_;
        engine_->Frame(realSeconds);
    }
    ++frame_;
    if (autoplay_) autoplay_->Tick();
    if (last && (autoplayDone || !autoplay_ || frame_ >= frames_)) over_ = true;
    return !over_;
}

int GameHost::Finish() {
    if (!ok_) return 1;
    if (boot_->failed) {
        Debug::LogError("The first scene did not load: {}", boot_->error);
        return 1;
    }
    if (autoplay_) {
        autoplay_->PrintSummary();
        return autoplay_->exitCode();
    }
    return 0;
}
