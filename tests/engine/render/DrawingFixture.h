// Fixture for drawing tests: a headless engine with a renderer on a hidden window, and pixel helpers.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/DrawLists.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class Camera;
class GameObject;
class Material;
class Mesh;

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { game_.reset(); }

    HeadlessEngine& game() { return *game_; }
    Renderer& renderer() { return *renderer_; }
    /// Draws `frames` frames and reads the last one back.
    void Draw(int frames = 1);
    /// Pixel of the last read frame (origin bottom-left), clamped to the frame.
    Color Pixel(int x, int y) const;
    Color PixelAt(const Vector2& p) const { return Pixel(static_cast<int>(p.x), static_cast<int>(p.y)); }
    /// Screen point of a world point through the main camera.
    Vector2 Project(const Vector3& world) const;

    int width() const { return renderer_->frameWidth(); }
    int height() const { return renderer_->frameHeight(); }

    /// The window each test opens; a derived fixture may change it in its constructor.
    WindowConfig windowConfig;

private:
    std::unique_ptr<HeadlessEngine> game_;
    Renderer* renderer_ = nullptr;
    std::vector<uint8_t> pixels_;
};

/// Largest difference over r, g and b.
float ColorDistance(const Color& a, const Color& b);

/// Matches a colour within `tolerance` on each of r, g and b, printing both on failure.
::testing::AssertionResult Near(const Color& actual, const Color& expected, float tolerance);

/// An object with a mesh and a material at a position.
GameObject* MakeMeshObject(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                           const Vector3& position);
/// A main camera at `position` looking at `target`.
Camera* MakeCamera(const Vector3& position, const Vector3& target, const Color& background);

/// Pushes fixed overlay quads and billboards into the frame's draw lists every frame, as the UI and the
/// particle module do.
class DrawListSource : public Component {
public:
    std::vector<OverlayQuad> overlay;
    std::vector<BillboardQuad> billboards;
    void LateUpdate() override;
};
