// The game window: an SDL window with an OpenGL 3.3 core context, its event pump and the screen size.
#pragma once

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

struct WindowConfig {
    std::string title = "Recess Rounds";
    /// Size in screen points; portrait phone proportions by default.
    int width = 540;
    int height = 960;
    bool resizable = true;
    /// Hidden windows still draw.
    bool visible = true;
    /// Waits for the display's refresh on present.
    bool vsync = true;
    /// Asks for an OpenGL ES 3.0 context (as phones have) instead of desktop OpenGL 3.3 core. A browser's
    /// WebGL 2 is OpenGL ES 3.0.
#ifdef __EMSCRIPTEN__
    bool gles = true;
#else
    bool gles = false;
#endif
};

class Window {
public:
    /// Opens the window and makes its context current; null (with a log line) when no display is there.
    static std::unique_ptr<Window> Open(const WindowConfig& config = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Receives every polled event (input plugs in here); resizes and quit are also handled by the window.
    void SetEventSink(std::function<void(const SDL_Event&)> sink) { sink_ = std::move(sink); }
    /// Drains the event queue; false once the user asked to close the window.
    bool PollEvents();
    /// True when events were polled since the last present (the renderer polls if nobody did).
    bool polledSincePresent() const { return polledSincePresent_; }
    bool quitRequested() const { return quitRequested_; }

    /// Shows the back buffer.
    void Present();
    /// Drawable size in pixels (may exceed the size in points on dense displays).
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    /// True when the window's own framebuffer has a depth and a stencil buffer, so frames can be drawn
    /// straight into it; without, they are drawn offscreen and copied.
    bool hasDepthAndStencil() const { return hasDepthAndStencil_; }
    SDL_Window* handle() const { return window_; }

private:
    Window() = default;
    void RefreshSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::function<void(const SDL_Event&)> sink_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    bool quitRequested_ = false;
    bool polledSincePresent_ = false;
    bool hasDepthAndStencil_ = false;
};
