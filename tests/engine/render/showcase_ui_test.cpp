// The look at phone size: fifty figures on a floor with a few widgets and text drawn over them.
#include "engine/core/GameObject.h"
#include "engine/render/RenderShowcase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/DrawingFixture.h"

#include <cstdlib>

namespace {

// Lays a coin bar and a start button over the showcase scene, draws three frames and checks the
// button's colour and the number of overlay quads. Box pins a coloured rectangle to one point of
// its parent, and Label fills its parent with centred white text. The scene callback stores the
// button's pointer, which the test uses after drawing to find the pixel to probe.
RectTransform* Box(const char* name, Transform* parent, Vector2 anchor, Vector2 size, Color c) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->gameObject()->AddComponent<Image>()->color = c;
    return rt;
}

Text* Label(Transform* parent, const char* text, float size) {
    RectTransform* rt = RectTransform::Create("Label", parent);
    rt->Stretch();
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color::White();
    return t;
}

class ShowcaseUiTest : public DrawingTest {};

TEST_F(ShowcaseUiTest, WidgetsAndTextDrawOverTheCrowd) {
    EventSystem::Get();
    const Color buttonColor{0.16f, 0.62f, 0.98f, 1};
    RectTransform* button = nullptr;
    game().LoadScene(2, "showcase+ui", [&](Scene&) {
        BuildRenderShowcase();
        Canvas* canvas = Canvas::Create("Canvas");
        RectTransform* bar =
            Box("CoinBar", canvas->transform(), {0.5f, 0.95f}, {1000, 120}, {0, 0, 0, 0.35f});
        Label(bar->transform(), "ROUND 1   LEVEL 3        1250", 60);
        button = Box("Start", canvas->transform(), {0.5f, 0.12f}, {620, 180}, buttonColor);
        button->gameObject()->AddComponent<Button>();
        Label(button->transform(), "TAP TO START", 72);
    });
    // Must come before Draw, which renders the frames a screenshot can capture; without the
    // variable no picture is requested.
    if (const char* out = std::getenv("RECESS_SHOWCASE_PNG")) renderer().RequestScreenshot(out);
    Draw(3);
    // The button's face, off its label, shows the button colour over the 3D scene.
    Vector3 corners[4];
    button->GetWorldCorners(corners);
    // Twelve pixels in from the lower-left corner, well away from the centred label.
    const Color face = Pixel(static_cast<int>(corners[0].x) + 12, static_cast<int>(corners[0].y) + 12);
    EXPECT_LT(ColorDistance(face, buttonColor), 0.08f);
    // The labels have 16 and 10 visible characters. At one quad each, plus two boxes, that makes
    // 28, while losing the shorter label would leave 18 and fail.
    EXPECT_GT(renderer().stats().overlayQuads, 20) << "the labels' glyphs are drawn";
}

}  // namespace
