// Scroll view bounds and inertia, slider values and events, toggles, and a button inside a scroll view.
#include "engine/core/Transform.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

/// A 400x400 window (canvas units) in the middle of the screen over a 400x1200 content, scrolling
/// vertically; the content starts with its top at the window's top.
struct ScrollScene : UiScene {
    ScrollRect* scroll;
    RectTransform* view;
    RectTransform* content;
    explicit ScrollScene(ScrollRect::MovementType type) {
        view = Element(root(), "Viewport", {0, 0}, {400, 400});
        AddImage(view);
        view->gameObject()->AddComponent<Mask>();
        content = RectTransform::Create("Content", view->transform());
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1200};
        content->SetAnchoredPosition({0, 0});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->movementType = type;
    }
};

}  // namespace

TEST(UiScrollRect, ClampedContentNeverLeavesItsBounds) {
    ScrollScene s(ScrollRect::MovementType::Clamped);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1, 1e-4f);
    const Vector2 c = CentreOf(s.view);
    // Pulling down at the top: nothing moves (pixels are half canvas units).
    s.input().Drag(c, c + Vector2(0, -150), 0.2f);
    s.game.RunFrames(20);
    EXPECT_NEAR(s.content->anchoredPosition().y, 0, 1e-3f);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1, 1e-4f);

    // Pushing far up: stops at the bottom bound, 800 units of content hidden above.
    s.input().Drag(c, c + Vector2(0, 900), 0.3f);
    s.game.RunFrames(60);
    EXPECT_NEAR(s.content->anchoredPosition().y, 800, 1e-2f);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0, 1e-4f);

    s.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(s.content->anchoredPosition().y, 400, 1e-2f);
}

TEST(UiScrollRect, ElasticContentSpringsBackAndInertiaCoasts) {
    ScrollScene s(ScrollRect::MovementType::Elastic);
    const Vector2 c = CentreOf(s.view);
    s.input().PointerDown(c);
    s.input().Drag(c, c + Vector2(0, -100), 0.1f);
    s.game.RunFrames(8);
    EXPECT_GT(s.scroll->verticalNormalizedPosition(), 1.0f);  // pulled past the top while held
    EXPECT_LT(s.content->anchoredPosition().y, 0);
    EXPECT_GT(s.content->anchoredPosition().y, -200);  // but by less than the finger moved
    s.game.RunFrames(60);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1, 1e-3f);

    // A quick upward flick leaves the content moving after the finger lifts.
    s.input().Drag(c, c + Vector2(0, 60), 0.05f);
    s.game.RunFrames(5);
    const float atRelease = s.content->anchoredPosition().y;
    s.game.RunFrames(10);
    EXPECT_GT(s.content->anchoredPosition().y, atRelease + 1);
}

TEST(UiScrollRect, DraggingAButtonInsideScrollsInsteadOfClicking) {
    ScrollScene s(ScrollRect::MovementType::Clamped);
    s.scroll->inertia = false;  // the item must stay put for the tap afterwards
    Journal j;
    Button* item = MakeButton(s.content->transform(), "Item", {0, -150}, {300, 250}, &j);
    item->rectTransform()->anchorMin = item->rectTransform()->anchorMax = {0.5f, 1};
    item->rectTransform()->SetAnchoredPosition({0, -150});
    const Vector2 c = CentreOf(item->rectTransform());
    s.input().Drag(c, c + Vector2(0, 60), 0.2f);
    s.game.RunFrames(20);
    EXPECT_THAT(j, IsEmpty());
    // 60 px are 120 canvas units, less the 10 px (20 units) the finger moves before a drag begins.
    EXPECT_NEAR(s.content->anchoredPosition().y, 100, 1e-2f);
    s.input().Tap(CentreOf(item->rectTransform()));
    s.game.RunFrames(3);
    EXPECT_THAT(j, ElementsAre("Item.click"));
}

TEST(UiSlider, ValueChangesFireOnSetsAndDragsAndMoveTheFill) {
    UiScene s;
    RectTransform* bar = Element(s.root(), "Bar", {0, 0}, {800, 60});
    AddImage(bar);
    Slider* slider = bar->gameObject()->AddComponent<Slider>();
    RectTransform* fill = FullScreen(bar->transform(), "Fill");
    AddImage(fill, Color::Green());
    slider->fillRect = fill;
    slider->maxValue = 10;
    std::vector<float> seen;
    slider->onValueChanged.Connect([&](float v) { seen.push_back(v); });

    slider->SetValue(2.5f);
    slider->SetValue(2.5f);  // unchanged: no event
    slider->SetValue(99);    // clamped to the maximum
    slider->SetValueWithoutNotify(5);
    EXPECT_THAT(seen, ElementsAre(2.5f, 10.0f));
    EXPECT_FLOAT_EQ(slider->value(), 5);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);

    // A press three quarters along the bar sets the value there.
    const Rect r = bar->screenRect();
    s.input().Tap({r.x + r.width * 0.75f, r.center().y});
    s.game.RunFrames(3);
    EXPECT_NEAR(slider->value(), 7.5f, 1e-3f);
    EXPECT_NEAR(seen.back(), 7.5f, 1e-3f);

    slider->interactable = false;
    s.input().Tap({r.x + r.width * 0.1f, r.center().y});
    s.game.RunFrames(3);
    EXPECT_NEAR(slider->value(), 7.5f, 1e-3f);
}

TEST(UiButton, StateTintsAndSpriteSwapsFollowThePress) {
    UiScene s;
    Journal j;
    Button* tint = MakeButton(s.root(), "Tint", {-300, 0}, {300, 300}, &j);
    Button* swap = MakeButton(s.root(), "Swap", {300, 0}, {300, 300}, &j);
    swap->transition = SelectableTransition::SpriteSwap;
    swap->spriteState.pressedSprite = std::make_shared<Sprite>();
    swap->spriteState.disabledSprite = std::make_shared<Sprite>();
    s.input().PointerDown(CentreOf(tint->rectTransform()), 0);
    s.input().PointerDown(CentreOf(swap->rectTransform()), 1);
    s.game.RunFrames(2);
    EXPECT_EQ(tint->targetGraphic->stateTint, tint->colors.pressedColor);
    EXPECT_EQ(swap->image()->overrideSprite, swap->spriteState.pressedSprite);
    s.input().PointerUp(CentreOf(tint->rectTransform()), 0);
    s.input().PointerUp(CentreOf(swap->rectTransform()), 1);
    s.game.RunFrames(2);
    EXPECT_EQ(tint->targetGraphic->stateTint, Color::White());
    EXPECT_EQ(swap->image()->overrideSprite, nullptr);
    EXPECT_THAT(j, ElementsAre("Tint.click", "Swap.click"));
    tint->interactable = swap->interactable = false;
    s.game.RunFrames(1);
    EXPECT_EQ(tint->targetGraphic->stateTint, tint->colors.disabledColor);
    EXPECT_EQ(swap->image()->overrideSprite, swap->spriteState.disabledSprite);
}

TEST(UiToggle, ClickFlipsAndShowsTheCheckMark) {
    UiScene s;
    RectTransform* box = Element(s.root(), "Sound", {0, 0}, {200, 200});
    AddImage(box);
    Toggle* toggle = box->gameObject()->AddComponent<Toggle>();
    Image* check = AddImage(FullScreen(box->transform(), "Check"));
    check->raycastTarget = false;
    toggle->graphic = check;
    std::vector<bool> seen;
    toggle->onValueChanged.Connect([&](bool on) { seen.push_back(on); });
    s.input().Tap(CentreOf(box));
    s.game.RunFrames(3);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(check->stateAlpha, 0);
    toggle->SetIsOn(true);
    EXPECT_THAT(seen, ElementsAre(false, true));
    EXPECT_EQ(check->stateAlpha, 1);
}
