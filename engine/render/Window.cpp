// SDL window and GL context creation, event polling and presenting.
#include "engine/render/Window.h"

#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/render/GLApi.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace {

// Mesa's software rasteriser (llvmpipe, the GL of machines without a GPU driver) starts a thread per
// core unless told. Each frame waits for the last of them to finish, and the main thread, which does the
// vertex work and binning itself, wakes every one for each pass it hands over: a thread that finds no
// free core makes the frame late. Three quarters of the cores leave room for the main thread and other
// programs, and still draw fill-heavy frames within a few percent of every core (half of them was a
// fifth slower there). Read when the driver loads; a value the user set stands.
void ChooseSoftwareRasterThreads() {
#ifndef __EMSCRIPTEN__
    const unsigned cores = std::thread::hardware_concurrency();
    if (cores < 6) return;  // unknown, or too few to spare any
    setenv("LP_NUM_THREADS", std::to_string(cores * 3 / 4).c_str(), 0);
#endif
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowConfig& config) {
    ChooseSoftwareRasterThreads();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogWarning("Cannot open a window: {}", SDL_GetError());
        return nullptr;
    }
    // Core profile 3.3, or ES 3.0: every call and shader the renderer uses exists in both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        config.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, config.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= config.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;

    std::unique_ptr<Window> w(new Window());  // private constructor: make_unique cannot reach it
    // With depth and stencil the renderer draws straight into the window; a display that offers no such
    // framebuffer still gets a window without, and the renderer draws offscreen and copies.
    bool contextFailed = false;
    for (const int depth : {24, 0}) {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, depth ? 8 : 0);
        w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      config.width, config.height, flags);
        if (!w->window_) continue;
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_) break;
        contextFailed = true;
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
    }
    if (!w->window_) {
        if (contextFailed)
            Debug::LogWarning("Cannot create an {} context: {}", config.gles ? "OpenGL ES 3.0" : "OpenGL 3.3",
                              SDL_GetError());
        else
            Debug::LogWarning("Cannot create the window: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    if (!gl::Load()) return nullptr;
    int depthBits = 0, stencilBits = 0;
    if (SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits) != 0) depthBits = 0;
    if (SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencilBits) != 0) stencilBits = 0;
    w->hasDepthAndStencil_ = depthBits >= 16 && stencilBits >= 8;
    // A query GL refused leaves an error that the renderer would take for its own.
    for (int i = 0; i < 8 && gl::GetError() != GL_NO_ERROR; ++i) {
    }
    w->RefreshSize();
    Debug::Log("Window {}x{}, {} on {}", w->drawableWidth_, w->drawableHeight_,
               reinterpret_cast<const char*>(gl::GetString(GL_VERSION)),
               reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)));
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void Window::RefreshSize() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    if (drawableWidth_ > 0 && drawableHeight_ > 0) {
        Screen::width = drawableWidth_;
        Screen::height = drawableHeight_;
    }
}

bool Window::PollEvents() {
    polledSincePresent_ = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quitRequested_ = true;
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
            RefreshSize();
        if (sink_) sink_(e);
    }
    return !quitRequested_;
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
    polledSincePresent_ = false;
}
