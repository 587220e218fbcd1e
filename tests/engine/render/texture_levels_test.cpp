// Textures drawn smaller than their size: overlay textures sample their full-size level alone, and a
// texture on a world surface gets a mipmap chain, also when the overlay drew it first.
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Texture.h"
#include "tests/engine/render/DrawingFixture.h"

namespace {

const Color kBackground{0.2f, 0.2f, 0.2f, 1};
const Color kOrange{1, 0.5f, 0, 1};

class TextureLevelsTest : public DrawingTest {};

/// Black and white texels in turn: any average over two or more texels is mid grey.
std::shared_ptr<Texture2D> Checker(int size) {
    auto tex = std::make_shared<Texture2D>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            tex->SetPixel(x, y, (x + y) % 2 ? Color::White() : Color{0, 0, 0, 1});
    tex->Apply();
    return tex;
}

TEST_F(TextureLevelsTest, ShrunkTexturesDrawTheirColoursOnTheOverlayAndInTheWorld) {
    MakeCamera({0, 0, -6}, Vec3::zero, kBackground);
    auto solid = std::make_shared<Texture2D>(64, 64);
    solid->Fill(kOrange);
    solid->Apply();
    auto checker = Checker(256);

    // The overlay draws the solid texture at a quarter of its size and the checker at 1:1.
    auto* ui = GameObject::Create("UI")->AddComponent<DrawListSource>();
    OverlayDrawList list;
    list.AddRect({20, 20}, {36, 36}, Color::White(), solid.get());
    list.AddRect({100, 100}, {356, 356}, Color::White(), checker.get());
    ui->overlay = list.quads;
    Draw();
    EXPECT_TRUE(Near(Pixel(28, 28), kOrange, 0.02f)) << "a texture without a chain still samples";
    EXPECT_TRUE(Near(Pixel(100, 100), {0, 0, 0, 1}, 0.02f)) << "a checker texel drawn 1:1";
    EXPECT_TRUE(Near(Pixel(101, 100), Color::White(), 0.02f)) << "its neighbour";

    // The same checker on a world quad shrunk about five times, beside the overlay.
    auto mat = Material::Create(Color::White(), ShadingMode::Unlit);
    mat->texture = checker;
    MakeMeshObject("Far checker", Mesh::CreateQuad(0.35f, 0.35f), mat, {1, 0, 0});
    Draw();
    const Vector2 centre = Project({1, 0, 0});
    const float across = Project({1.175f, 0, 0}).x - centre.x;
    ASSERT_GT(std::abs(across) * 2, 20.0f) << "the quad must cover enough pixels to sample";
    ASSERT_LT(std::abs(across) * 2, 128.0f) << "and be drawn well under its 256 texels";
    for (float fx : {-0.6f, -0.25f, 0.0f, 0.3f, 0.55f})
        for (float fy : {-0.5f, 0.0f, 0.45f}) {
            const Color seen = PixelAt(centre + Vector2(fx, fy) * std::abs(across));
            EXPECT_TRUE(Near(seen, {0.5f, 0.5f, 0.5f, 1}, 0.06f)) << "grey at " << fx << ", " << fy;
        }
    EXPECT_TRUE(Near(Pixel(28, 28), kOrange, 0.02f));
    EXPECT_TRUE(Near(Pixel(100, 100), {0, 0, 0, 1}, 0.02f)) << "the overlay still draws the full size";
}

}  // namespace
