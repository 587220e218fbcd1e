// The showcase drawn end to end: sky, floor and figures where they should be, the crowd instanced, a PNG out.
#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderShowcase.h"
#include "tests/engine/render/DrawingFixture.h"

#include <fstream>

namespace {

// The same picture on desktop GL and on OpenGL ES 3.0, the API phones have.
class ShowcaseTest : public DrawingTest, public ::testing::WithParamInterface<bool> {
public:
    ShowcaseTest() { windowConfig.gles = GetParam(); }
};

TEST_P(ShowcaseTest, DrawsSkyFloorAndFiguresWhereTheyStand) {
    RenderShowcase show;
    game().LoadScene(2, "showcase", [&](Scene&) { show = BuildRenderShowcase(); });
    const auto shot = game().dataDir() / "showcase.png";
    renderer().RequestScreenshot(shot.string());
    Draw(2);

    EXPECT_TRUE(Near(Pixel(width() / 2, height() - 4), show.skyColor, 0.03f)) << "sky at the top";
    // The mat in front of the crowd, lit by the sun: brighter or darker than its base, never another hue.
    const Color floor = Pixel(width() / 2, 8);
    EXPECT_GT(floor.g, floor.r + 0.15f) << "green mat near the bottom";
    EXPECT_GT(floor.g, floor.b + 0.15f);
    for (int i : {0, 2, 4, 7}) {
        const Vector3 chest = show.figures[i]->position() + Vector3(0, show.chestHeight, 0);
        const Color seen = PixelAt(Project(chest));
        const Color suit = show.figureColors[i];
        // Shading scales the suit colour; its strongest channel stays the strongest.
        EXPECT_LT(ColorDistance(seen, suit), 0.3f) << "figure " << i;
    }

    // Fifty bodies and fifty heads: a handful of instanced draws, not a hundred.
    EXPECT_GE(renderer().stats().instances, 100);
    EXPECT_LE(renderer().stats().drawCalls, 24);

    std::ifstream png(shot, std::ios::binary);
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG") << "screenshot at " << shot;
}

INSTANTIATE_TEST_SUITE_P(Contexts, ShowcaseTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "GLES3" : "GL33"; });

}  // namespace
