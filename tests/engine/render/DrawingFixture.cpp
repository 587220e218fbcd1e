// Drawing test fixture: opens a hidden 540x960 window and adds the renderer to a fresh headless engine.
#include "tests/engine/render/DrawingFixture.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

// Gives each test its own engine and renderer and turns drawn frames into colours that can be
// compared. SetUp moves the window into the renderer and the renderer into the engine, so
// renderer_ is a borrowed pointer that lasts until TearDown resets game_. Draw fills pixels_,
// which Pixel reads, so a test builds its scene, calls Draw and only then probes. The free
// functions build scene objects, and DrawListSource feeds quads straight into the frame's lists.
void DrawingTest::SetUp() {
    windowConfig.visible = false;
    windowConfig.vsync = false;
    auto window = Window::Open(windowConfig);
    // The skip returns from SetUp with game_ still null, which TearDown's reset accepts.
    if (!window)
        GTEST_SKIP() << "No display for a window" << (windowConfig.gles ? " with OpenGL ES 3.0" : "")
                     << ": run the drawing tests under xvfb-run";
    game_ = std::make_unique<HeadlessEngine>();
    auto renderer = Renderer::Create(std::move(window));
    ASSERT_TRUE(renderer) << "the renderer could not start on this GL";
    renderer->present = false;
    renderer_ = game_->engine().AddModule(std::move(renderer));
}

void DrawingTest::Draw(int frames) {
    game_->RunFrames(frames);
    ASSERT_TRUE(renderer_->ReadPixels(pixels_));
}

Color DrawingTest::Pixel(int x, int y) const {
    // A projected point off the screen reads the nearest border pixel, not memory outside the
    // buffer.
    x = std::clamp(x, 0, width() - 1);
    y = std::clamp(y, 0, height() - 1);
    // Rows run from the bottom, four bytes a pixel: at width 540, pixel (2, 1) starts at byte (540
    // + 2) * 4 = 2168.
    const uint8_t* p =
        &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width()) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Vector2 DrawingTest::Project(const Vector3& world) const {
    Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

float ColorDistance(const Color& a, const Color& b) {
    // Alpha is left out, so Near accepts colours that differ in alpha alone.
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

::testing::AssertionResult Near(const Color& actual, const Color& expected, float tolerance) {
    if (ColorDistance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ") is not within "
           << tolerance << " of (" << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

GameObject* MakeMeshObject(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                           const Vector3& position) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(position);
    g->AddComponent<MeshFilter>()->mesh = std::move(mesh);
    g->AddComponent<MeshRenderer>()->SetMaterial(std::move(material));
    return g;
}

Camera* MakeCamera(const Vector3& position, const Vector3& target, const Color& background) {
    GameObject* g = GameObject::Create("Main Camera");
    g->SetTag("MainCamera");
    g->transform()->SetPosition(position);
    // The position must be set first, since LookAt turns the object from where it stands.
    g->transform()->LookAt(target);
    Camera* cam = g->AddComponent<Camera>();
    cam->backgroundColor = background;
    return cam;
}

void DrawListSource::LateUpdate() {
    for (const OverlayQuad& q : overlay)
        FrameDrawLists::overlay.quads.push_back(q);
    for (const BillboardQuad& q : billboards)
        FrameDrawLists::billboards.quads.push_back(q);
}
