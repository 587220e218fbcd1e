// Overlay quads: filled and sliced images, canvas order, group alpha, mask clips, text layout, and
// steady frames reusing their cached meshes.
#include "engine/core/DrawLists.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

/// The overlay quads of one image, drawn alone in a frame.
std::vector<OverlayQuad> QuadsOf(UiScene& s) {
    // Changes made to elements show up only once a frame has run, so each call advances the engine
    // by one. The list is returned as a copy, which stays valid when later frames refill the
    // shared one.
    s.game.RunFrames(1);
    return FrameDrawLists::overlay.quads;
}

// Packs the box as min x, min y, max x, max y. With no quads the starting extremes come back
// inverted, so callers need something drawn.
Vector4 Bounds(const std::vector<OverlayQuad>& quads) {
    Vector4 b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const OverlayQuad& q : quads)
        for (const Vector2& c : q.corners)
            b = {std::min(b.x, c.x), std::min(b.y, c.y), std::max(b.z, c.x), std::max(b.w, c.y)};
    return b;
}

void ExpectNear(Vector2 got, Vector2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

}  // namespace

TEST(UiDraw, FilledImagesDrawTheFilledPartOnly) {
    // A 400x200 image in the middle: pixels 170..370 across, 430..530 up.
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        float amount;
        size_t quads;
        // Straight fills list corners from the bottom left, counter-clockwise. Radial pieces start
        // at the image centre, and a triangle repeats its last corner to make up four.
        Vector2 corners[4];
        Vector2 uvs[4];
    };
    // The amount cuts position and uv alike: 0.25 of 200 pixels is 50, so a left fill spans 170 to
    // 220 with u from 0 to 0.25. Radial angles are measured as if the image were square: an eighth
    // reaches the corner (170, 430), although a true 45 degrees in this 200x100 pixel box would
    // meet the bottom edge at 220.
    const Case cases[] = {
        {"horizontal from the left",
         FillMethod::Horizontal,
         FillOrigin::Left,
         0.25f,
         1,
         {{170, 430}, {220, 430}, {220, 530}, {170, 530}},
         {{0, 0}, {0.25f, 0}, {0.25f, 1}, {0, 1}}},
        {"horizontal from the right",
         FillMethod::Horizontal,
         FillOrigin::Right,
         0.25f,
         1,
         {{320, 430}, {370, 430}, {370, 530}, {320, 530}},
         {{0.75f, 0}, {1, 0}, {1, 1}, {0.75f, 1}}},
        {"vertical from the bottom",
         FillMethod::Vertical,
         FillOrigin::Bottom,
         0.25f,
         1,
         {{170, 430}, {370, 430}, {370, 455}, {170, 455}},
         {{0, 0}, {1, 0}, {1, 0.25f}, {0, 0.25f}}},
        {"radial quarter from the bottom, clockwise: the lower-left quadrant",
         FillMethod::Radial360,
         FillOrigin::RadialBottom,
         0.25f,
         1,
         {{270, 480}, {270, 430}, {170, 430}, {170, 480}},
         {{0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {0, 0.5f}}},
        {"radial eighth: a triangle to the corner",
         FillMethod::Radial360,
         FillOrigin::RadialBottom,
         0.125f,
         1,
         {{270, 480}, {270, 430}, {170, 430}, {170, 430}},
         {{0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        UiScene s;
        Image* img = AddImage(Element(s.root(), "Bar", {0, 0}, {400, 200}));
        img->type = ImageType::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        const std::vector<OverlayQuad> quads = QuadsOf(s);
        // The count is asserted before quads[0] is read, since indexing an empty list would be
        // undefined.
        ASSERT_EQ(quads.size(), c.quads) << c.name;
        for (int i = 0; i < 4; ++i) {
            ExpectNear(quads[0].corners[i], c.corners[i], c.name);
            ExpectNear(quads[0].uvs[i], c.uvs[i], c.name);
        }
    }
}

TEST(UiDraw, RadialFillCoversItsShareAndEmptyFillsDrawNothing) {
    UiScene s;
    Image* img = AddImage(Element(s.root(), "Clock", {0, 0}, {400, 400}));
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Radial360;
    img->fillAmount = 0.6f;
    // Each quadrant is a quarter of the circle, so 0.6 covers 2.4 quadrants and needs three quads.
    EXPECT_EQ(QuadsOf(s).size(), 3u);  // two whole quadrants and part of a third
    img->fillAmount = 0;
    // An empty fill must list no quads at all, not quads of zero area.
    EXPECT_TRUE(QuadsOf(s).empty());
    img->fillAmount = 1;
    // A full fill has to reach the edges of the image again: 400 units are 200 pixels, centred on
    // 270.
    const Vector4 b = Bounds(QuadsOf(s));
    EXPECT_NEAR(b.x, 170, 1e-3f);
    EXPECT_NEAR(b.z, 370, 1e-3f);
}

TEST(UiDraw, SlicedImagesKeepTheirBorders) {
    UiScene s;
    auto tex = std::make_shared<Texture2D>(64, 64);
    auto sprite = Sprite::FromTexture(tex);
    // The border is given in texture pixels, so 16 of 64 puts the inner uv at 0.25.
    sprite->border = {16, 16, 16, 16};
    Image* img = AddImage(Element(s.root(), "Panel", {0, 0}, {400, 200}));
    img->sprite = sprite;
    img->type = ImageType::Sliced;
    std::vector<OverlayQuad> quads = QuadsOf(s);
    // Borders on all four sides cut the image into a grid of three by three, with the bottom-left
    // piece listed first.
    ASSERT_EQ(quads.size(), 9u);
    // 16 canvas units of border are 8 pixels on screen; the corner keeps a quarter of the texture.
    ExpectNear(quads[0].corners[0], {170, 430}, "bottom-left corner");
    ExpectNear(quads[0].corners[2], {178, 438}, "bottom-left corner");
    ExpectNear(quads[0].uvs[2], {0.25f, 0.25f}, "bottom-left uv");
    EXPECT_EQ(quads[0].texture, tex.get());
    img->fillCenter = false;
    // Only the middle piece goes; the eight border pieces remain.
    EXPECT_EQ(QuadsOf(s).size(), 8u);
}

TEST(UiDraw, CanvasesDrawInSortOrderAndGroupsAndMasksApply) {
    UiScene s;
    Canvas* top = Canvas::Create("Top", 3);
    // Moving the canvas to the front of the hierarchy makes sibling order disagree with sort
    // order, so the test fails if drawing follows the hierarchy.
    top->transform()->SetAsFirstSibling();
    AddImage(Element(top->transform(), "Over", {0, 0}, {100, 100}), Color::Red());
    RectTransform* window = Element(s.root(), "Window", {0, 0}, {400, 400});
    AddImage(window, {1, 1, 1, 0.8f});
    window->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    window->gameObject()->AddComponent<Mask>();
    // At 1000 units this child spans 20 to 520 pixels, far past the window's 170 to 370, so the
    // mask has something to cut on both sides.
    RectTransform* wide = Element(window->transform(), "Wide", {0, 0}, {1000, 100});
    AddImage(wide);

    const std::vector<OverlayQuad> quads = QuadsOf(s);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.4f);                      // window: 0.8 times the group's 0.5
    // The child's own alpha is 1, so the 0.5 it shows is inherited from the group on its parent.
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.5f);                      // its child, clipped by the mask
    EXPECT_EQ(quads[1].clip, Vector4(170, 380, 370, 580));        // the window in pixels
    EXPECT_EQ(quads[0].clip, Vector4(-1e9f, -1e9f, 1e9f, 1e9f));  // a mask does not clip its own graphic
    EXPECT_EQ(quads[2].color, Color::Red());                      // the higher canvas last, on top
    // Touches outside the mask miss the child even where it is drawn unclipped.
    EXPECT_EQ(s.events().Raycast({100, 480}), nullptr);
    // x = 200 lies inside the window and to the left of the red square, which spans 245 to 295, so
    // the child is the top-most element there.
    EXPECT_EQ(s.events().Raycast({200, 480}), wide->gameObject());
}

TEST(UiDraw, TextOfAKnownStringHasASaneWidthAndWrapsAndAligns) {
    UiScene s;
    RectTransform* rt = Element(s.root(), "Label", {0, 0}, {1000, 400});
    Text* text = rt->gameObject()->AddComponent<Text>();
    text->fontSize = 60;
    text->text = "Hello";
    // Five letters of a sans face at 60 units: roughly 0.5 to 0.7 em each.
    EXPECT_GT(text->preferredWidth(), 5 * 60 * 0.45f);
    EXPECT_LT(text->preferredWidth(), 5 * 60 * 0.75f);
    text->text = "iiii";
    const float narrow = text->preferredWidth();
    text->text = "WWWW";
    // Holds only for a proportional face; with fixed-width glyphs both strings would measure the
    // same.
    EXPECT_GT(text->preferredWidth(), 2 * narrow);

    text->text = "Hello";
    std::vector<OverlayQuad> quads = QuadsOf(s);
    // One quad per glyph, which also shows that "Hello" stayed on a single line without an
    // outline.
    ASSERT_EQ(quads.size(), 5u);
    EXPECT_TRUE(quads[0].alphaOnly);
    ASSERT_NE(quads[0].texture, nullptr);
    // Upper-left: the ink starts at the rect's left edge (1000 units wide: 20..520 px) and sits under its
    // top.
    const Vector4 b = Bounds(quads);
    EXPECT_NEAR(b.x, 20, 4);
    EXPECT_LT(b.w, 580 + 1);
    // The rect's top is at 480 + 100 = 580 pixels. The font is 30 pixels high on screen, so ink
    // starting lower than that would mean the text is not at the top.
    EXPECT_GT(b.w, 580 - 30);
    // preferredWidth is in canvas units and the quads are in pixels, hence the factor 0.5. The
    // slack of 6 covers the gap between ink and advance width.
    EXPECT_NEAR(b.z - b.x, text->preferredWidth() * 0.5f, 6);

    text->alignment = TextAnchor::MiddleRight;
    const Vector4 right = Bounds(QuadsOf(s));
    EXPECT_NEAR(right.z, 520, 4);
    EXPECT_NEAR((right.y + right.w) * 0.5f, 480, 12);

    text->text = "one two three four five six seven eight";
    rt->sizeDelta = {400, 400};
    // A frame runs first so that the new string and the narrower rect are laid out when lineCount
    // is read.
    QuadsOf(s);
    EXPECT_GT(text->lineCount(), 2);
    // The text is still right-aligned, and 400 units put the right edge at 270 + 100 = 370. A line
    // that failed to wrap would be wider than the rect.
    EXPECT_LE(Bounds(QuadsOf(s)).z, 370 + 1);

    text->outlineWidth = 3;
    text->text = "Hi";
    EXPECT_EQ(QuadsOf(s).size(), 2u * 9u);  // eight outline copies under each glyph
}

TEST(UiDraw, BestFitShrinksTextUntilItFits) {
    UiScene s;
    RectTransform* rt = Element(s.root(), "Price", {0, 0}, {300, 80});
    Text* text = rt->gameObject()->AddComponent<Text>();
    text->text = "1234567890";
    // Without wrapping the text cannot escape onto a second line, so shrinking is the only way to
    // fit the width.
    text->wrap = false;
    text->bestFit = true;
    text->minSize = 10;
    text->maxSize = 80;
    s.game.RunFrames(1);
    EXPECT_LT(text->appliedFontSize(), 80);
    EXPECT_GE(text->appliedFontSize(), 10);
    // preferredWidth measures at fontSize, so the chosen size is copied there to check that it
    // really fits the 300 units.
    text->fontSize = text->appliedFontSize();
    EXPECT_LE(text->preferredWidth(), 300 + 1e-2f);
    text->fontSize = text->appliedFontSize() + 1;
    // One size larger must come close to the limit. This catches a fit that shrinks much further
    // than it needs to.
    EXPECT_GT(text->preferredWidth(), 300 - 40);
}

TEST(UiDraw, SteadyFramesReuseMeshesAndColoursDoNotInvalidateThem) {
    UiScene s;
    Text* text = Element(s.root(), "Coins", {0, 0}, {600, 100})->gameObject()->AddComponent<Text>();
    text->text = "2000";
    Image* icon = AddImage(Element(s.root(), "Icon", {-400, 0}, {100, 100}));
    // The first frames build the meshes, so the counters are read afterwards as a baseline.
    s.game.RunFrames(2);
    const uint64_t textBuilds = text->meshRebuilds(), iconBuilds = icon->meshRebuilds();
    text->color = Color::Red();
    icon->color = {1, 1, 1, 0.5f};
    s.game.RunFrames(10);
    EXPECT_EQ(text->meshRebuilds(), textBuilds);
    EXPECT_EQ(icon->meshRebuilds(), iconBuilds);
    // The icon is the later sibling and its quad is last. Its new alpha reaches the draw list
    // although no mesh was rebuilt, so colour is applied outside the cached mesh.
    EXPECT_EQ(FrameDrawLists::overlay.quads.back().color.a, 0.5f);

    text->text = "1999";
    icon->rectTransform()->SetAnchoredPosition({-300, 0});  // a move changes no mesh: only the matrix
    s.game.RunFrames(3);
    // Three frames ran after the text changed but only one rebuild is allowed: the new mesh has to
    // be cached as well.
    EXPECT_EQ(text->meshRebuilds(), textBuilds + 1);
    EXPECT_EQ(icon->meshRebuilds(), iconBuilds);
    // Unlike a move, a new size changes the corner positions inside the mesh, so it has to
    // rebuild.
    icon->rectTransform()->sizeDelta = {120, 120};
    s.game.RunFrames(1);
    EXPECT_EQ(icon->meshRebuilds(), iconBuilds + 1);
}

TEST(UiDraw, NothingIsListedWhenNothingWillDrawAndButtonsStillWork) {
    // The journal is declared outside the block because the button's callback keeps a pointer to
    // it and must not outlive it.
    Journal j;
    {
        UiScene s;
        Button* b = MakeButton(s.root(), "Go", {0, 0}, {200, 100}, &j);
        // This flag is shared by all engines, not owned by the scene. The second half of the test
        // relies on a new engine turning it on again, since nothing here restores it.
        FrameDrawLists::wanted = false;  // a headless run without a screenshot
        EXPECT_TRUE(QuadsOf(s).empty());
        s.input().Tap(CentreOf(b->GetComponent<RectTransform>()));
        // A tap takes two frames, one for the press and one for the release that clicks.
        s.game.RunFrames(2);
        EXPECT_EQ(j, Journal{"Go.click"}) << "presses do not depend on the draw list";
    }
    UiScene again;
    AddImage(Element(again.root(), "Back", {0, 0}, {100, 100}));
    EXPECT_EQ(QuadsOf(again).size(), 1u) << "a new engine lists its frames again";
}
