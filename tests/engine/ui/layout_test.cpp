// Rect layout: anchors, pivots and the reference-resolution scaler give the expected screen rects; the
// anchored position and the Transform's local position stay one value; grid cells land where they should.
#include "engine/core/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "tests/engine/ui/UiScene.h"

#include <gtest/gtest.h>

namespace {

void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

}  // namespace

TEST(UiLayout, AnchorsAndReferenceScalerAt540x960) {
    // The 1080x1920 reference maps onto 540x960: half a pixel per canvas unit.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, pos, size;
        Rect screen;
    };
    const Case cases[] = {
        {"fills the canvas", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 540, 960}},
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455, 100, 50}},
        {"top-left corner, pivot top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {100, -200},
         {300, 150},
         {50, 785, 150, 75}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-40, 60}, {100, 100}, {470, 30, 50, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {25, 50, 490, 860}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 860, 540, 100}},
        {"stretched across, pivot off centre",
         {0, 0.5f},
         {1, 0.5f},
         {0, 0},
         {20, -50},
         {-40, 100},
         {10, 455, 520, 50}},
    };
    UiScene s;
    EXPECT_FLOAT_EQ(s.canvas->scaleFactor(), 0.5f);
    for (const Case& c : cases) {
        RectTransform* rt = RectTransform::Create(c.name, s.root());
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.size;
        rt->SetAnchoredPosition(c.pos);
        ExpectRect(rt->screenRect(), c.screen, c.name);
    }
}

TEST(UiLayout, NestedRectsFollowTheirParentAndScreenSizeChanges) {
    UiScene s;
    RectTransform* panel = Element(s.root(), "Panel", {100, -200}, {300, 150}, {0, 1});
    panel->pivot = {0, 1};
    panel->SetAnchoredPosition({100, -200});
    RectTransform* child = Element(panel->transform(), "Child", {0, 0}, {100, 50});
    ExpectRect(child->screenRect(), {100, 810, 50, 25}, "centred in the panel");

    Vector3 corners[4];
    child->GetWorldCorners(corners);
    EXPECT_EQ(Vector2(corners[0]), Vector2(100, 810));  // bottom-left
    EXPECT_EQ(Vector2(corners[2]), Vector2(150, 835));  // top-right

    // A taller phone with the width matched: the canvas grows taller, the top-left panel stays at the top.
    Screen::height = 1200;
    ExpectRect(panel->screenRect(), {50, 1200 - 100 - 75, 150, 75}, "taller screen");
    EXPECT_NEAR(s.canvas->size().y, 2400, 1e-3f);
}

TEST(UiLayout, MatchWidthOrHeightBlendsTheScale) {
    struct Case {
        float match;
        float scale;
    };
    // 540x1200 against 1080x1920: width alone gives 0.5, height alone 0.625.
    const Case cases[] = {{0, 0.5f}, {1, 0.625f}, {0.5f, std::sqrt(0.5f * 0.625f)}};
    for (const Case& c : cases) {
        UiScene s(540, 1200);
        s.canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.canvas->scaleFactor(), c.scale, 1e-5f) << c.match;
        RectTransform* rt = Element(s.root(), "Box", {0, 0}, {200, 200}, {0, 1});
        rt->pivot = {0, 1};
        rt->SetAnchoredPosition({0, 0});
        ExpectRect(rt->screenRect(), {0, 1200 - 200 * c.scale, 200 * c.scale, 200 * c.scale}, "top-left box");
        EXPECT_NEAR(s.canvas->CanvasToScreen(s.canvas->size()).x, 540, 1e-3f);
    }
}

TEST(UiLayout, AnchoredPositionAndTransformLocalPositionAreOneValue) {
    UiScene s;
    RectTransform* rt = Element(s.root(), "Icon", {10, 20}, {100, 100}, {0, 0});
    // The anchor reference is the canvas's bottom-left corner, relative to the canvas pivot (its middle).
    EXPECT_EQ(rt->transform()->localPosition(), Vector3(-540 + 10, -960 + 20, 0));

    // A tween or a shake writes the Transform: the anchored position follows.
    rt->transform()->SetLocalPosition({-540 + 70, -960 + 20, 5});
    EXPECT_EQ(rt->anchoredPosition3D(), Vector3(70, 20, 5));
    ExpectRect(rt->screenRect(), {10, -15, 50, 50}, "moved by its Transform");

    // World positions under a canvas are screen pixels.
    rt->SetPosition({300, 400, 0});
    EXPECT_NEAR(rt->position().x, 300, 1e-3f);
    EXPECT_NEAR(rt->position().y, 400, 1e-3f);
    EXPECT_NEAR(rt->transform()->position().x, 300, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().x, 600, 1e-3f);

    // Scale and rotation of the Transform apply about the pivot.
    rt->transform()->SetLocalScale({2, 2, 1});
    ExpectRect(rt->screenRect(), {250, 350, 100, 100}, "scaled about its pivot");

    // A needle turned a quarter on z (counter-clockwise on screen) lies on its side; touches follow it.
    RectTransform* needle = Element(s.root(), "Needle", {0, 0}, {40, 400});
    needle->pivot = {0.5f, 0};
    needle->SetAnchoredPosition({0, 0});
    needle->transform()->SetLocalEulerAngles({0, 0, 90});
    ExpectRect(needle->screenRect(), {70, 470, 200, 20}, "turned needle");
    EXPECT_TRUE(needle->ContainsScreenPoint({100, 480}));
    EXPECT_FALSE(needle->ContainsScreenPoint({270, 560}));
}

TEST(UiLayout, GridPlacesThirtyCellsInThreeColumnsAndFitsItsContent) {
    UiScene s;
    RectTransform* content = RectTransform::Create("Content", s.root());
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->cellSize = {300, 300};
    grid->spacing = {30, 30};
    grid->padding.left = 45;
    grid->padding.top = 10;
    grid->fitContent = true;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 30; ++i)
        items.push_back(RectTransform::Create("Item" + std::to_string(i), content->transform()));
    items[29]->gameObject()->SetActive(false);  // inactive children take no cell
    Canvas::ForceUpdateCanvases();

    // Canvas units to pixels: half. The content spans the canvas width, its top at the screen's top.
    ExpectRect(items[0]->screenRect(), {22.5f, 960 - 5 - 150, 150, 150}, "first cell");
    ExpectRect(items[4]->screenRect(), {22.5f + 165, 960 - 5 - 150 - 165, 150, 150}, "second row, middle");
    ExpectRect(items[28]->screenRect(), {22.5f + 165, 960 - 5 - 150 - 9 * 165, 150, 150}, "last active cell");
    EXPECT_NEAR(content->rect().height, 10 + 10 * 300 + 9 * 30, 1e-3f);
}
