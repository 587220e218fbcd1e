// `recess` in a browser: the page's address gives the options, the browser calls one host frame per
// animation frame, and nothing here ever waits. The player's store lives in /data, which the page mounts
// on IndexedDB and fills before main runs; each frame that changed it is flushed back (web/shell.js).
#include "app/lib/CommandLine.h"
#include "app/lib/CrowdScene.h"
#include "app/lib/GameHost.h"
#include "engine/base/Log.h"
#include "engine/core/DrawLists.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"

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

// With fast=1 a browser frame runs simulated 1/60 s frames for this long, then draws the last one.
constexpr double kFastBudgetSeconds = 0.012;
// A frame after a long stall (a debugger, a busy machine) counts as at most this much real time.
constexpr double kLongestFrameSeconds = 0.25;
// The folder the page mounts on IndexedDB; when the browser refuses storage, the page leaves a folder there
// that cannot be written, and the game falls back as for an unwritable data folder.
constexpr const char* kDataDir = "/data";

extern "C" void recess_keep_audio_helpers();  // web/library_recess.js

EM_JS(int, recess_storage_refused, (), { return Module.recessStorageRefused ? 1 : 0; });
EM_JS(int, recess_open_elsewhere, (), { return Module.recessOpenElsewhere ? 1 : 0; });
EM_JS(void, recess_after_frame, (double frameMs), { Module.recessAfterFrame(frameMs); });
EM_JS(void, recess_finished, (int code), { Module.recessFinished(code); });

double Now() { return emscripten_get_now() / 1000.0; }

struct WebApp {
    std::unique_ptr<GameHost> host;
    /// The timing scene instead of the game (scene=crowd): one logic frame per drawn frame, never ending.
    std::unique_ptr<Engine> crowd;
    bool fast = false;
    bool hidden = false;
    double hiddenAt = 0;
    double lastFrame = 0;
};

/// The largest size of the phone's 9:16 that fits the page, in CSS pixels; the drawing buffer follows at
/// the display's pixel density, so the interface keeps its proportions and its touch targets their size.
void FitCanvas() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#stage", &cssW, &cssH);
    if (cssW <= 0 || cssH <= 0) return;
    const double w = std::min(cssW, cssH * 9.0 / 16.0), h = w * 16.0 / 9.0;
    emscripten_set_element_css_size("#canvas", w, h);
    const double dpr = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, 3.0);
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window) return;
    const int pw = static_cast<int>(w * dpr + 0.5), ph = static_cast<int>(h * dpr + 0.5);
    int oldW = 0, oldH = 0;
    SDL_GetWindowSize(window, &oldW, &oldH);
    // Setting a canvas's size clears it, even to the size it has: only a real change may, or a picture
    // left standing (the run over, the tab about to be shown) would go blank.
    if (pw != oldW || ph != oldH) SDL_SetWindowSize(window, pw, ph);
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    FitCanvas();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto& app = *static_cast<WebApp*>(user);
    // A hidden tab is the app in the background: no frames and no sound; the return counts as coming
    // back from a pause of that long.
    if (e->hidden && !app.hidden) {
        app.hidden = true;
        app.hiddenAt = Now();
        SDL_PauseAudio(1);
    } else if (!e->hidden && app.hidden) {
        app.hidden = false;
        if (Engine* engine = Engine::Current()) engine->SimulatePause(std::max(0.0, Now() - app.hiddenAt));
        SDL_PauseAudio(0);
        app.lastFrame = Now();
    }
    return EM_FALSE;
}

void End(WebApp& app) {
    const int code = app.host->Finish();
    std::fflush(stdout);
    emscripten_cancel_main_loop();
    recess_finished(code);
}

void Frame(void* user) {
    auto& app = *static_cast<WebApp*>(user);
    if (app.hidden) return;
    const double now = Now();
    bool running = true;
    if (app.crowd) {
        app.crowd->Frame(Engine::kLogicStep);
    } else if (app.fast) {
        // As headless: simulated 1/60 s frames, as many as fit, only the last one drawn.
        const double until = now + kFastBudgetSeconds;
        do {
            const bool last = Now() >= until;
            FrameDrawLists::wanted = last;
            running = app.host->RunFrame(Engine::kLogicStep);
            if (last) break;
        } while (running);
        FrameDrawLists::wanted = true;
    } else {
        running = app.host->RunFrame(std::clamp(now - app.lastFrame, 0.0, kLongestFrameSeconds));
    }
    app.lastFrame = now;
    recess_after_frame((Now() - now) * 1000.0);
    if (!running) End(app);
}

}  // namespace

int main(int argc, char** argv) {
    recess_keep_audio_helpers();
    std::vector<std::string> args(argv + 1, argv + argc);
    // The page's own option, not one of the desktop command line's.
    const auto fastArg = std::find(args.begin(), args.end(), "--fast");
    const bool fast = fastArg != args.end();
    if (fast) args.erase(fastArg);
    args.insert(args.end(), {"--data-dir", kDataDir});
    ParseOutcome parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "recess: %s\n", parsed.error.c_str());
        recess_finished(2);
        return 2;
    }
    const LaunchOptions& options = parsed.options;
    setenv("RECESS_ASSETS_DIR", "/assets", 1);

    if (options.printRecord) {
        Debug::SetEchoLevel(LogLevel::Warning);
        {
            Engine engine(GameEngineConfig(options));
            std::printf("%s\n", PlayerPrefs::GetString("DataGame_").c_str());
        }
        std::fflush(stdout);
        recess_finished(0);
        return 0;
    }
    if (recess_open_elsewhere()) {
        // The second process on one data folder: it must write nothing, or each would overwrite the other.
        std::fprintf(stderr, "recess: the game is open in another tab of this browser; close it first\n");
        recess_finished(2);
        return 2;
    }
    if (recess_storage_refused()) {
        Debug::LogError("Storage: the browser refuses to keep data for this page; progress lasts only while it is open");
    }

    auto* app = new WebApp;  // lives as long as the page
    app->fast = fast;
    if (options.scene) {
        // As on the desktop: the bare engine, no services, no game scenes.
        app->crowd = std::make_unique<Engine>(GameEngineConfig(options));
        EventSystem::Get();
        if (!AttachRenderer(*app->crowd, true)) {
            Debug::LogError("The crowd scene cannot start here (WebGL 2 is needed)");
            recess_finished(1);
            return 1;
        }
        app->crowd->RegisterScene(100, "Crowd", [](Scene&) { BuildCrowdScene(); });
        app->crowd->LoadSceneAsync(100, LoadSceneMode::Single);
    } else {
        app->host = std::make_unique<GameHost>(options);
    }
    if (app->host && !app->host->ok()) {
        Debug::LogError("The game cannot start here (WebGL 2 is needed)");
        recess_finished(1);
        return 1;
    }
    FitCanvas();
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
    emscripten_set_visibilitychange_callback(app, EM_FALSE, OnVisibility);
    app->lastFrame = Now();
    emscripten_set_main_loop_arg(Frame, app, 0, EM_FALSE);
    return 0;
}
