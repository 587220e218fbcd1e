// Frames shown in the window: drawn straight into it at its own size, offscreen for a screenshot or
// another size, and read back only when they were drawn offscreen.
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "tests/engine/render/DrawingFixture.h"

#include <filesystem>

namespace {

const Color kBackground{0.2f, 0.3f, 0.8f, 1};
const Color kRed{1, 0, 0, 1};

// On desktop GL and on OpenGL ES 3.0, the API phones have.
class WindowFramesTest : public DrawingTest, public ::testing::WithParamInterface<bool> {
public:
    WindowFramesTest() { windowConfig.gles = GetParam(); }
    void TearDown() override {
        Screen::width = savedWidth_;
        Screen::height = savedHeight_;
        DrawingTest::TearDown();
    }

private:
    int savedWidth_ = Screen::width, savedHeight_ = Screen::height;
};

TEST_P(WindowFramesTest, ScreenshotsAndOtherSizesAreDrawnOffscreenBetweenWindowFrames) {
    if (!renderer().window().hasDepthAndStencil())
        GTEST_SKIP() << "this display gives the window no depth buffer: every frame is drawn offscreen";
    MakeCamera({0, 0, -6}, Vec3::zero, kBackground);
    MakeMeshObject("Square", Mesh::CreateQuad(2, 2), Material::Create(kRed, ShadingMode::Unlit), Vec3::zero);
    renderer().present = true;
    std::vector<uint8_t> rgba;

    game().RunFrames(2);
    EXPECT_TRUE(renderer().drewIntoWindow());
    EXPECT_FALSE(renderer().ReadPixels(rgba)) << "a frame shown in the window is not kept";

    // A frame of another size than the window is drawn offscreen and scaled into it.
    const int windowWidth = Screen::width, windowHeight = Screen::height;
    Screen::width = windowWidth / 2;
    Screen::height = windowHeight / 2;
    Draw();
    EXPECT_FALSE(renderer().drewIntoWindow());
    EXPECT_EQ(width(), windowWidth / 2);
    EXPECT_EQ(height(), windowHeight / 2);
    EXPECT_TRUE(Near(Pixel(width() / 2, height() / 2), kRed, 0.02f));
    EXPECT_TRUE(Near(Pixel(2, 2), kBackground, 0.02f));

    Screen::width = windowWidth;
    Screen::height = windowHeight;
    game().RunFrames(1);
    EXPECT_TRUE(renderer().drewIntoWindow()) << "back into the window at its own size";

    // The screenshot frame is offscreen again, now at the full size.
    const auto shot = game().dataDir() / "shot.png";
    renderer().RequestScreenshot(shot.string());
    Draw();
    EXPECT_FALSE(renderer().drewIntoWindow());
    EXPECT_EQ(width(), windowWidth);
    EXPECT_TRUE(Near(Pixel(width() / 2, height() / 2), kRed, 0.02f));
    EXPECT_TRUE(Near(Pixel(width() - 3, height() - 3), kBackground, 0.02f));
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    game().RunFrames(1);
    EXPECT_TRUE(renderer().drewIntoWindow()) << "and back once the screenshot is taken";

    EXPECT_EQ(game().log().Count(LogLevel::Warning), 0) << "no GL error on switching targets";
    EXPECT_EQ(game().log().Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Contexts, WindowFramesTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "GLES3" : "GL33"; });

}  // namespace
