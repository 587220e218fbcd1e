// Cost of drawing: one frame of the render showcase at 540x960, and start-up to the first drawn frame.
// Needs a display (xvfb-run -a -s "-screen 0 1280x1024x24" on a machine without one).
#include "tests/support/AllocationCount.h"
#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderShowcase.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include "app/lib/CrowdScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/render/GLApi.h"
#include "engine/render/ShaderProgram.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Times drawing through a hidden window in three ways: repeated frames of the showcase, start-up
// to its first drawn frame, and a bare one-pass draw of the crowd scene's triangles. The first two
// get a ready engine and renderer from StartShowcase. The third keeps the window for itself,
// flattens the scene into one vertex and one index buffer on the CPU, uploads them once and issues
// the GL calls directly. Without a window each benchmark is skipped with an error instead of
// reporting a time.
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
    // The renderer is moved into the engine and a raw pointer comes back, so the result must not
    // be used once the caller's engine is reset.
    Renderer* renderer = engine->AddModule(std::move(created));
    engine->RegisterScene(2, "showcase", [](Scene&) { BuildRenderShowcase(); });
    engine->LoadSceneAsync(2, LoadSceneMode::Single);
    // Loading is asynchronous, so the engine is stepped until a main camera appears. The cap of
    // 100 steps ends the wait if the load fails, and the last line then returns null.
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
// The showcase is timed by the CPU time of the whole process, so work done on other threads, such
// as a software rasteriser's, counts too.
BENCHMARK(BM_ShowcaseDrawnFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime();

void BM_StartupToFirstDrawnFrame(benchmark::State& state) {
    Debug::SetEchoLevel(LogLevel::Error);
    for (auto _ : state) {
        // Declared inside the loop so that every iteration starts with no engine and no window.
        std::unique_ptr<Engine> engine;
        if (!StartShowcase(engine)) {
            state.SkipWithError(kNoDisplay);
            // SkipWithError does not leave the loop by itself, hence the break.
            break;
        }
        state.PauseTiming();
        engine.reset();  // closing the window is not start-up
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->MeasureProcessCPUTime();

// The floor the crowd scene's drawn frame is held to: its meshes' triangles, placed in the world once,
// drawn in one plain pass (one buffer, one draw, a flat colour, depth test) from the scene's camera into the
// same 540x960 window, 600 frames after 60 of warm-up.
constexpr const char* kFloorVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * vec4(aPosition, 1.0); }
)";
constexpr const char* kFloorFragment = R"(
precision mediump float;
out vec4 oColor;
void main() { oColor = vec4(0.6, 0.6, 0.65, 1.0); }
)";

// Nearest-rank percentile, with 0 for an empty list. The vector is taken by value, so sorting
// leaves the caller's samples in order. With 600 samples, q = 0.5 gives 299.5 + 0.5, index 300,
// and q = 0.99 gives 593.01 + 0.5, cut to index 593.
double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

void BM_CrowdFloorFrame(benchmark::State& state) {
    Debug::SetEchoLevel(LogLevel::Error);
    WindowConfig config;
    config.visible = false;
    config.vsync = false;
    auto window = Window::Open(config);
    if (!window) {
        state.SkipWithError(kNoDisplay);
        return;
    }
    // The scene built in a headless engine: its objects and camera, nothing drawn by the game's renderer.
    auto engine = std::make_unique<Engine>();
    engine->RegisterScene(100, "Crowd", [](Scene&) { BuildCrowdScene(); });
    auto op = engine->LoadSceneAsync(100, LoadSceneMode::Single);
    for (int i = 0; i < 100 && !op->isDone; ++i)
        engine->Step();
    engine->Step();
    Camera* cam = Camera::main();
    if (!cam) {
        state.SkipWithError("the crowd scene has no camera");
        return;
    }
    std::vector<float> positions;
    std::vector<uint32_t> indices;
    for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
        auto* filter = r->gameObject()->GetComponent<MeshFilter>();
        // Disabled renderers and those without a mesh add no triangles. Nothing is culled against
        // the camera, so meshes out of view are still included.
        if (!r->isActiveAndEnabled() || !filter || !filter->mesh) continue;
        const Mesh& m = *filter->mesh;
        const Matrix4x4 world = r->transform()->localToWorldMatrix();
        // Vertices gathered so far, read before this mesh appends its own. Its indices count from
        // its own first vertex, so after a 24-vertex mesh, index 5 of the next one becomes 29.
        const auto base = static_cast<uint32_t>(positions.size() / 3);
        for (const Vector3& v : m.vertices) {
            // Baking the world transform into each position lets a single view-projection matrix
            // serve the whole buffer in one draw.
            const glm::vec4 w = world * glm::vec4(v, 1.0f);
            positions.insert(positions.end(), {w.x, w.y, w.z});
        }
        for (uint32_t i : m.indices)
            indices.push_back(base + i);
    }
    // Computed once, since the engine is not stepped again and the camera stays put. The lower
    // bound of 1 keeps a zero height from dividing.
    const Matrix4x4 viewProj =
        cam->projectionMatrix(static_cast<float>(window->drawableWidth()) /
                              static_cast<float>(std::max(1, window->drawableHeight()))) *
        cam->worldToCameraMatrix();
    auto program = ShaderProgram::Build("floor", kFloorVertex, kFloorFragment);
    if (!program) {
        state.SkipWithError("the floor's program did not compile");
        return;
    }
    GLuint vao = 0, buffers[2] = {};
    gl::GenVertexArrays(1, &vao);
    // Bound before the buffers are set up, because the vertex array records the attribute layout
    // and the index buffer binding. It stays bound, so drawOne needs no binding of its own.
    gl::BindVertexArray(vao);
    gl::GenBuffers(2, buffers);
    gl::BindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions.size() * sizeof(float)), positions.data(),
                   GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                   indices.data(), GL_STATIC_DRAW);
    program->Use();
    // Sets the uniform on the program in use, so Use must come first. No transpose is asked for,
    // as glm already stores matrices by column.
    gl::UniformMatrix4fv(program->Location("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    gl::Enable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    auto drawOne = [&] {
        gl::Viewport(0, 0, window->drawableWidth(), window->drawableHeight());
        gl::ClearColor(0.55f, 0.78f, 0.93f, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
        // Presenting and event polling belong to the frame, so both fall inside the span timed
        // below.
        window->Present();
        window->PollEvents();
    };
    std::vector<double> frameMs;
    for (auto _ : state) {
        // Keeps only the samples of the current iteration; the 60 warm-up frames are drawn but not
        // recorded.
        frameMs.clear();
        for (int i = 0; i < 60; ++i)
            drawOne();
        for (int i = 0; i < 600; ++i) {
            const auto start = std::chrono::steady_clock::now();
            drawOne();
            frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        // The library expects seconds and the samples are in milliseconds: a median of 8 ms is
        // passed as 0.008. The iteration is therefore reported as one median frame, not as the 660
        // frames it drew.
        state.SetIterationTime(Percentile(frameMs, 0.5) / 1000.0);
    }
    gl::DeleteBuffers(2, buffers);
    gl::DeleteVertexArrays(1, &vao);
    state.counters["median_ms"] = Percentile(frameMs, 0.5);
    state.counters["p99_ms"] = Percentile(frameMs, 0.99);
    state.counters["triangles"] = static_cast<double>(indices.size() / 3);
}
// Manual time makes the library use the value given to SetIterationTime. One iteration is enough,
// as it already holds 600 samples.
BENCHMARK(BM_CrowdFloorFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
