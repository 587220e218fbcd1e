// `recess` in a browser: the page's address gives the options, the browser calls one frame per animation
// frame, and nothing here ever waits. The player's store lives in /data, which the page mounts on
// IndexedDB and fills before main runs; each frame that changed it is flushed back (web/shell.js).
#include "app/lib/Autoplay.h"
#include "app/lib/CommandLine.h"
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
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "ads/AdsStartup.h"
#include "liveops/Bootstrapper3rd.h"
#include "platform/PlatformServices.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// With fast=1 a browser frame runs simulated 1/60 s steps for this long, then draws the last one.
constexpr double kFastBudgetSeconds = 0.012;
// A frame after a long stall (a hidden tab, a debugger) counts as at most this much real time.
constexpr double kLongestFrameSeconds = 0.25;
// The folder the page mounts on IndexedDB; when the browser refuses storage, a file of that name stands in
// its place so the store cannot be made there and the game falls back as for an unwritable data folder.
constexpr const char* kDataDir = "/data";

extern "C" void recess_keep_audio_helpers();  // web/library_recess.js

EM_JS(int, recess_storage_refused, (), { return Module.recessStorageRefused ? 1 : 0; });
EM_JS(void, recess_after_frame, (), { Module.recessAfterFrame(); });
EM_JS(void, recess_finished, (int code), { Module.recessFinished(code); });

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct WebApp {
    explicit WebApp(const EngineConfig& config) : engine(config) {}

    Engine engine;
    Renderer* renderer = nullptr;
    std::unique_ptr<Autoplay> autoplay;
    std::shared_ptr<AsyncOperation> boot;
    bool fast = false;
    bool hidden = false;
    bool finished = false;
    double lastFrame = 0;
};

/// The largest size of the phone's 9:16 that fits the page's viewport, in CSS pixels.
void FitCanvas(WebApp& app) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#stage", &cssW, &cssH);
    if (cssW <= 0 || cssH <= 0) return;
    const double w = std::min(cssW, cssH * 9.0 / 16.0), h = w * 16.0 / 9.0;
    emscripten_set_element_css_size("#canvas", w, h);
    const double dpr = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, 3.0);
    if (app.renderer)
        SDL_SetWindowSize(app.renderer->window().handle(), static_cast<int>(w * dpr), static_cast<int>(h * dpr));
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user) {
    FitCanvas(*static_cast<WebApp*>(user));
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto& app = *static_cast<WebApp*>(user);
    // A hidden tab is the app in the background: no frames, no sound, then a return as from a pause.
    if (e->hidden && !app.hidden) {
        app.hidden = true;
        SDL_PauseAudio(1);
    } else if (!e->hidden && app.hidden) {
        app.hidden = false;
        const double away = std::max(0.0, Now() - app.lastFrame);
        app.engine.SimulatePause(away);
        app.lastFrame = Now();
        SDL_PauseAudio(0);
    }
    return EM_FALSE;
}

void Finish(WebApp& app) {
    app.finished = true;
    int code = 0;
    if (app.boot->failed) {
        Debug::LogError("The first scene did not load: {}", app.boot->error);
        code = 1;
    } else if (app.autoplay) {
        app.autoplay->PrintSummary();
        code = app.autoplay->exitCode();
    }
    std::fflush(stdout);
    emscripten_cancel_main_loop();
    recess_finished(code);
}

void Frame(void* user) {
    auto& app = *static_cast<WebApp*>(user);
    if (app.finished || app.hidden) return;
    if (app.renderer) app.renderer->window().PollEvents();
    const double now = Now();
    if (app.fast) {
        // As headless: simulated 1/60 s steps, as many as fit, only the last one drawn.
        const double until = now + kFastBudgetSeconds;
        do {
            const bool last = Now() >= until || (app.autoplay && app.autoplay->done());
            FrameDrawLists::wanted = last;
            app.engine.Step();
            if (app.autoplay) app.autoplay->Tick();
            if (last) break;
        } while (!(app.autoplay && app.autoplay->done()));
        FrameDrawLists::wanted = true;
    } else {
        app.engine.Frame(std::clamp(now - app.lastFrame, 0.0, kLongestFrameSeconds));
        if (app.autoplay) app.autoplay->Tick();
    }
    app.lastFrame = now;
    recess_after_frame();
    if ((app.autoplay && app.autoplay->done()) || app.boot->failed) Finish(app);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The page's own option: not one of the desktop command line's.
    const auto fastArg = std::find(args.begin(), args.end(), "--fast");
    const bool fast = fastArg != args.end();
    if (fast) args.erase(fastArg);
    ParseOutcome parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "recess: %s\n", parsed.error.c_str());
        recess_finished(2);
        return 2;
    }
    const LaunchOptions& options = parsed.options;
    recess_keep_audio_helpers();
    setenv("RECESS_ASSETS_DIR", "/assets", 1);

    if (recess_storage_refused()) {
        Debug::LogError("Storage: the browser refuses to keep data for this page; progress lasts only while it is open");
        if (std::FILE* f = std::fopen(kDataDir, "w")) std::fclose(f);
    }
    EngineConfig config;
    config.headless = false;
    config.seed = options.seedGiven ? options.seed
                                    : static_cast<uint64_t>(emscripten_get_now() * 1000.0) ^ 0x9e3779b97f4a7c15ull;
    config.dataDir = kDataDir;

    if (options.printRecord) {
        Debug::SetEchoLevel(LogLevel::Warning);
        {
            Engine engine(config);
            std::printf("%s\n", PlayerPrefs::GetString("DataGame_").c_str());
        }
        std::fflush(stdout);
        recess_finished(0);
        return 0;
    }

    auto* app = new WebApp(config);  // lives as long as the page
    app->fast = fast;
    AudioClipLibrary::StartPreload();
    PlatformServices::InstallDesktop({options.settingsFile, options.remoteConfig});
    liveops::RegisterStartup();
    ads::RegisterStartup();
    StartupHooks::RunAll();
    RegisterGameScenes(app->engine);
    EventSystem::Get();

    WindowConfig wc;
    wc.gles = true;
    wc.vsync = false;
    auto renderer = Renderer::Create(Window::Open(wc));
    if (!renderer) {
        Debug::LogError("WebGL 2 is not available in this browser");
        recess_finished(1);
        return 1;
    }
    renderer->window().SetEventSink([](const SDL_Event& e) {
        if (InputSystem* input = InputSystem::Get()) input->FeedSdlEvent(e);
    });
    app->renderer = app->engine.AddModule(std::move(renderer));
    FitCanvas(*app);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, app, EM_FALSE, OnResize);
    emscripten_set_visibilitychange_callback(app, EM_FALSE, OnVisibility);

    if (options.autoplay != AutoplayMode::Off)
        app->autoplay = std::make_unique<Autoplay>(
            options.autoplay == AutoplayMode::Bad ? AutopilotMode::Bad : AutopilotMode::Good,
            options.levels.value_or(1));
    app->boot = app->engine.LoadSceneAsync(0, LoadSceneMode::Single);
    app->lastFrame = Now();
    emscripten_set_main_loop_arg(Frame, app, 0, EM_FALSE);
    return 0;
}
