// Drawing tests: a hidden phone-sized window, a renderer that keeps its frames offscreen, pixel reads.
#pragma once

#include "engine/base/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define RECESS_DRAWING_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RECESS_DRAWING_ASAN 1
#endif
#endif
#if defined(RECESS_DRAWING_ASAN)
#include <sanitizer/lsan_interface.h>
#endif

/// The GL driver and D-Bus (opened by the window) keep allocations until the process ends: while one of
/// these lives, leak checks are off; address checks stay on.
struct DriverAllocationsAllowed {
#if defined(RECESS_DRAWING_ASAN)
    __lsan::ScopedDisabler disabler;
#endif
};

/// A hidden 540x960 window without vsync; null without a display (the test then skips).
inline std::unique_ptr<Window> OpenHiddenWindow() {
    WindowConfig config;
    config.visible = false;
    config.vsync = false;
    return Window::Open(config);
}

/// The renderer on `window`, added to the engine, its frames kept offscreen for `ReadPixels`.
inline Renderer* AttachOffscreenRenderer(HeadlessEngine& game, std::unique_ptr<Window> window) {
    std::unique_ptr<Renderer> made = Renderer::Create(std::move(window));
    if (!made) return nullptr;
    made->present = false;
    return game.engine().AddModule(std::move(made));
}

/// The colour at pixel (x, y) of a frame read with `ReadPixels` (rows from the bottom, as screen rects).
inline Color PixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

/// The largest difference of the red, green and blue parts.
inline float ColorDistance(const Color& a, const Color& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}
