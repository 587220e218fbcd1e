// Overlay quads over the scene in submission order with their clip rectangles, and world billboards.
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Texture.h"
#include "engine/core/Transform.h"
#include "tests/engine/render/DrawingFixture.h"

namespace {

// Hands fixed quads to a DrawListSource, draws one frame and compares single pixels and the
// renderer's counters with values worked out by hand. One test layers screen rectangles so that a
// wrong order, clip or glyph colour changes a probe; the other checks blending arithmetic on world
// billboards. The grey background leaves each channel room to rise or fall.
const Color kBackground{0.2f, 0.2f, 0.2f, 1};

class OverlayTest : public DrawingTest {};

TEST_F(OverlayTest, QuadsDrawOverTheSceneInOrderWithinTheirClip) {
    const Color wall{0.3f, 0.6f, 0.3f, 1}, red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1},
        yellow{1, 1, 0, 1};
    MakeCamera({0, 0, -3}, Vec3::zero, kBackground);
    MakeMeshObject("Wall", Mesh::CreateQuad(20, 20), Material::Create(wall, ShadingMode::Unlit), Vec3::zero);

    // A glyph of two texels: left covered, right empty; its colour channels must not show.
    auto glyph = std::make_shared<Texture2D>(2, 1);
    // Without linear filtering the border between the texels stays hard at x = 320, halfway across
    // the 40-pixel glyph quad.
    glyph->filterLinear = false;
    glyph->SetPixel(0, 0, {1, 0, 1, 1});
    glyph->SetPixel(1, 0, {1, 0, 1, 0});
    glyph->Apply();

    OverlayDrawList list;
    list.AddRect({0, 0}, {270, 960}, red);                      // left half
    list.AddRect({300, 700}, {340, 740}, yellow, glyph.get());  // glyph
    // Takes only coverage from the texture and the colour from the quad; a magenta tint at the
    // probe would mean the texel's own channels leaked in.
    list.quads.back().alphaOnly = true;
    list.AddRect({200, 400}, {340, 560}, green);                          // over the red, later
    list.AddRect({310, 690}, {320, 750}, green);                          // over the glyph, later
    // Submitted last over the whole frame, so without its clip (x 400 to 540, y 0 to 100) it would
    // turn every probe blue.
    list.AddRect({0, 0}, {540, 960}, blue, nullptr, {400, 0, 540, 100});  // clipped to a corner
    auto* source = GameObject::Create("UI")->AddComponent<DrawListSource>();
    source->overlay = list.quads;
    Draw();

    struct Probe {
        const char* what;
        int x, y;
        Color expected;
    } probes[] = {
        {"red over the scene", 100, 300, red},
        {"green over red", 230, 480, green},
        {"green alone", 320, 480, green},
        {"scene where no quad is", 450, 500, wall},
        {"blue inside its clip", 450, 50, blue},
        {"blue clipped away over red", 100, 50, red},
        {"glyph coverage in its own colour", 303, 720, yellow},
        {"glyph's empty texel", 335, 720, wall},
        {"green over the glyph", 315, 720, green},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(Pixel(p.x, p.y), p.expected, 0.02f)) << p.what;
    // The clipped quad counts in full: five AddRect calls, five quads.
    EXPECT_EQ(renderer().stats().overlayQuads, 5);
}

TEST_F(OverlayTest, BillboardsBlendOrAddOverTheScene) {
    MakeCamera({0, 0, -5}, Vec3::zero, kBackground);
    // Never filled, so the colours expected below rest on a new texture drawing as opaque white.
    auto white = std::make_shared<Texture2D>(4, 4);
    BillboardQuad blended;
    blended.center = {-1, 0, 0};
    blended.color = {1, 0, 0, 0.5f};
    blended.texture = white.get();
    BillboardQuad added;
    added.center = {1, 0, 0};
    added.color = {0, 0.3f, 0, 1};
    added.texture = white.get();
    added.additive = true;
    BillboardQuad dot;  // no texture: a soft round dot
    dot.center = {0, 1.2f, 0};
    dot.size = {1, 1};
    dot.color = {0, 0, 1, 1};
    auto* source = GameObject::Create("Sparks")->AddComponent<DrawListSource>();
    // The same additive quad goes in twice, so its green must build up: 0.2 + 0.3 + 0.3 = 0.8.
    // Alpha blending would leave 0.3.
    source->billboards = {blended, added, added, dot};
    Draw();

    // Half red over 0.2 grey: 0.5 * 1 + 0.5 * 0.2 = 0.6 in red and 0.5 * 0.2 = 0.1 in the others.
    EXPECT_TRUE(Near(PixelAt(Project({-1, 0, 0})), {0.6f, 0.1f, 0.1f, 1}, 0.02f)) << "half red over grey";
    EXPECT_TRUE(Near(PixelAt(Project({1, 0, 0})), {0.2f, 0.8f, 0.2f, 1}, 0.02f)) << "two green additions";
    EXPECT_TRUE(Near(PixelAt(Project({0, 1.2f, 0})), {0, 0, 1, 1}, 0.02f)) << "dot centre";
    // This point is 0.02 inside the corner of the unit square but about 0.68 from its centre,
    // beyond the dot's radius of 0.5.
    EXPECT_TRUE(Near(PixelAt(Project({0.48f, 1.68f, 0})), kBackground, 0.02f)) << "dot corner is clear";
    EXPECT_EQ(renderer().stats().billboards, 4);
}

}  // namespace
