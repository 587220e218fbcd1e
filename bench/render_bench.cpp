// Cost of drawing: one frame of the render showcase at 540x960, and start-up to the first drawn frame.
// Needs a display (xvfb-run -a -s "-screen 0 1280x1024x24" on a machine without one).
#include "tests/support/AllocationCount.h"
#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderShowcase.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr const char* kNoDisplay = "no display for a window: run under xvfb-run";

/// A window, an engine with a renderer, and the showcase loaded and drawn once; null without a display.
Renderer* StartShowcase(std::unique_ptr<Engine>& engine) {
    WindowConfig config;
    config.visible = false;
    config.vsync = false;
    auto window = Window::Open(config);
    if (!window) return nullptr;
    engine = std::make_unique<Engine>();
    auto created = Renderer::Create(std::move(window));
    if (!created) return nullptr;
    Renderer* renderer = engine->AddModule(std::move(created));
    engine->RegisterScene(2, "showcase", [](Scene&) { BuildRenderShowcase(); });
    engine->LoadSceneAsync(2, LoadSceneMode::Single);
    for (int i = 0; i < 100 && !Camera::main(); ++i)
        engine->Step();
    engine->Step();  // the first frame with the scene in it
    return Camera::main() ? renderer : nullptr;
}

void BM_ShowcaseDrawnFrame(benchmark::State& state) {
    Debug::SetEchoLevel(LogLevel::Error);
    std::unique_ptr<Engine> engine;
    Renderer* renderer = StartShowcase(engine);
    if (!renderer) {
        state.SkipWithError(kNoDisplay);
        return;
    }
    engine->RunFrames(10);  // shaders compiled, buffers grown: steady from here
    const uint64_t allocationsBefore = AllocationCount::SoFar();
    int64_t frames = 0;
    for (auto _ : state) {
        engine->Step();  // presenting waits for the software rasteriser to finish the frame
        ++frames;
    }
    const uint64_t allocations = AllocationCount::SoFar() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.counters["draw_calls"] = renderer->stats().drawCalls;
    state.counters["instances"] = renderer->stats().instances;
    state.counters["triangles"] = renderer->stats().triangles;
    state.counters["shadow_casters"] = renderer->stats().shadowCasters;
}
BENCHMARK(BM_ShowcaseDrawnFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime();

void BM_StartupToFirstDrawnFrame(benchmark::State& state) {
    Debug::SetEchoLevel(LogLevel::Error);
    for (auto _ : state) {
        std::unique_ptr<Engine> engine;
        if (!StartShowcase(engine)) {
            state.SkipWithError(kNoDisplay);
            break;
        }
        state.PauseTiming();
        engine.reset();  // closing the window is not start-up
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->MeasureProcessCPUTime();

}  // namespace
