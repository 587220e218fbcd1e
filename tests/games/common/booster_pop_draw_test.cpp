// The granted booster's pop drawn at phone size: its backing shows in the pixels over the level.
// Opens a hidden window (Xvfb in CI) and skips with a message when no display is there.
// RECESS_POP_PNG=<file> also writes the frame there to look at.
#include "core/boosters/BoosterPop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "games/common/Autopilot.h"
#include "games/game1/Game1Scene.h"
#include "tests/support/DrawnFrames.h"
#include "tests/support/MiniGameFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

TEST(BoosterPopDrawn, ThePopsBackingShowsOverTheLevelWhereItStands) {
    DriverAllocationsAllowed allow;
    MiniGameFixture f(Game1::kBuildIndex, Game1::Register, {.ads = true});
    auto window = OpenHiddenWindow();
    if (!window) GTEST_SKIP() << "no display to draw on";
    Renderer* renderer = AttachOffscreenRenderer(f.game, std::move(window));
    ASSERT_NE(renderer, nullptr);
    f.LoadLevel();
    f.game.RunUntil([] { return Autopilot::IsShown("Booster_IncreaseSpeed"); }, 5, "the pre-game booster");
    ASSERT_TRUE(f.Press("Booster_IncreaseSpeed"));
    f.game.RunUntil([] { return BoosterPop::Find() && BoosterPop::Find()->showing(); }, 5, "the pop");
    f.game.RunFor(0.3);  // grown in, not yet fading
    if (const char* png = std::getenv("RECESS_POP_PNG")) renderer->RequestScreenshot(png);
    f.game.RunFrames(2);
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(renderer->ReadPixels(pixels));

    const auto* pop =
        GameObject::Find("BoosterPop")->transform()->Find("Pop")->gameObject()->GetComponent<RectTransform>();
    const Rect r = pop->screenRect();
    // Near the left end of the strip: the backing, clear of the text.
    const Color seen = PixelAt(pixels, renderer->frameWidth(), static_cast<int>(r.x + r.width * 0.04f),
                               static_cast<int>(r.y + r.height * 0.5f));
    const Color backing = BoosterPopDef::Current().backing;
    EXPECT_LT(ColorDistance(seen, backing), 0.12f) << "seen " << seen.r << " " << seen.g << " " << seen.b;
}
