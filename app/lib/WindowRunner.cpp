// Windowed frame loop on SDL; frames are paced to the target frame rate.
#include "app/lib/WindowRunner.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <SDL.h>

#include <algorithm>

// Opens an SDL window and drives the engine in real time until a quit event or the frame bound.
int RunWindowed(Engine& engine, const LaunchOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError("Cannot open a window ({}); try --headless", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Recess Rounds", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          540, 960, SDL_WINDOW_RESIZABLE);
    if (!window) {
        Debug::LogError("Cannot create the window: {}", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    // May come back null; the loop then still runs the engine and skips the clearing.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    int64_t frames = 0;
    bool running = true;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        Uint64 now = SDL_GetPerformanceCounter();
        // Measured from frame start to frame start, so the previous delay is part of the step.
        double dt = static_cast<double>(now - last) / freq;
        last = now;
        engine.Frame(dt);
        if (renderer) {
            SDL_SetRenderDrawColor(renderer, 92, 180, 220, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
        }
        // Frames are counted only when a bound is given.
        if (options.frames && ++frames >= *options.frames) running = false;
        const int target = Application::targetFrameRate > 0 ? Application::targetFrameRate : 60;
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
        double wait = 1.0 / target - spent;
        // At 60 frames per second, 5 ms of work leaves 11.7 ms, cut to 11 whole milliseconds. The
        // 100 ms cap keeps events polled when the target rate is very low.
        if (wait > 0) SDL_Delay(static_cast<Uint32>(std::min(wait, 0.1) * 1000.0));
    }
    // Torn down in reverse order of creation.
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
