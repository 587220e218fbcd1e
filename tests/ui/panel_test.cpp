// Panels and their element animations; the panel registry.
#include "engine/core/GameObject.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessEngine.h"
#include "ui/PanelBase.h"
#include "ui/UIElementAnim.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

namespace {
// Empty panels that differ only in type, which is what the registry tells them apart by. The
// unnamed namespace keeps them separate from the game's own classes of the same names.
class PanelStart : public PanelBase {};
class PanelSetting : public PanelBase {};
class PanelShop : public PanelBase {};

template <class T>
T* MakePanel(Transform* parent, const char* name) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->gameObject()->AddComponent<Image>();
    return rt->gameObject()->AddComponent<T>();
}
}  // namespace

// Callers rely on the completion callback to carry on, so it must arrive even when there is
// nothing to animate or the panel is already off. In the second case the panel also has to stay
// off.
TEST(Panels, APanelWithoutAnimationsStillCompletesAndAnOffPanelOnlyCompletes) {
    HeadlessEngine game;
    Canvas* canvas = Canvas::Create("Canvas");
    PanelStart* panel = MakePanel<PanelStart>(canvas->transform(), "Start");
    int shown = 0, hidden = 0;
    panel->ActiveMe([&] { ++shown; });
    game.RunFrames(1);
    EXPECT_EQ(shown, 1);
    panel->gameObject()->SetActive(false);
    panel->DeActiveMe([&] { ++hidden; });
    game.RunFrames(1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

// Two elements animate the same title, and the panel may report completion only when the slower
// one is done. Hiding follows the same rule and then switches the panel object off.
TEST(Panels, CompletionWaitsForTheLongestElementAndHideSwitchesThePanelOff) {
    HeadlessEngine game;
    Canvas* canvas = Canvas::Create("Canvas");
    PanelStart* panel = MakePanel<PanelStart>(canvas->transform(), "Start");
    RectTransform* title = RectTransform::Create("Title", panel->transform());
    UIScale* scale = title->gameObject()->AddComponent<UIScale>();
    scale->m_duration = 0.5f;
    UIMove* move = title->gameObject()->AddComponent<UIMove>();
    move->_hidePos = {0, -400, 0};
    move->_showPos = {0, 0, 0};
    // The panel plays the elements in this list, so the test fills it by hand.
    panel->m_elementAnims = {scale, move};
    bool done = false;
    panel->ActiveMe([&] { done = true; });
    // With a scale of 0.5 seconds, 0.3 is too early for the callback, while 0.3 + 0.25 = 0.55 is
    // just past the end.
    game.RunFor(0.3);
    EXPECT_FALSE(done);
    EXPECT_TRUE(move->isShowing);
    game.RunFor(0.25);
    EXPECT_TRUE(done);
    EXPECT_NEAR(title->transform()->localScale().x, 1.0f, 1e-3f);

    bool gone = false;
    panel->DeActiveMe([&] { gone = true; });
    game.RunFor(0.6);
    EXPECT_TRUE(gone);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(move->isShowing);
}

TEST(Panels, FadeShowsFromItsHiddenColourAndHideLeavesTheColour) {
    HeadlessEngine game;
    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* rt = RectTransform::Create("Fader", canvas->transform());
    Image* img = rt->gameObject()->AddComponent<Image>();
    UIFade* fade = rt->gameObject()->AddComponent<UIFade>();
    fade->_hideValue = Color{1, 0, 0, 0};
    fade->_showValue = Color{1, 0, 0, 1};
    // Green differs from both the hidden and the shown value, so the check after Show() proves
    // that the colour was reset and not merely left alone. No frame runs in between, which means
    // Show() writes it at once.
    img->color = Color{0, 1, 0, 1};
    fade->Show();
    EXPECT_EQ(img->color, fade->_hideValue);  // restarts from the hidden value
    game.RunFor(0.25);
    EXPECT_EQ(img->color, fade->_showValue);
    fade->Hide();
    game.RunFor(0.25);
    // Hide() does not run the fade backwards: the colour is still the shown one after the same
    // 0.25 seconds.
    EXPECT_EQ(img->color, fade->_showValue);
    rt->gameObject()->SetActive(false);
    // Black is neither of the two fade values, so any write by Show() would be noticed.
    img->color = Color::Black();
    fade->Show();  // not active in the scene: nothing
    EXPECT_EQ(img->color, Color::Black());
}

TEST(Panels, TheRegistryFindsPanelsByClassNameIncludingInactiveOnes) {
    HeadlessEngine game;
    Canvas* canvas = Canvas::Create("Canvas");
    UIManager* ui = canvas->gameObject()->AddComponent<UIManager>();
    (void)ui;
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);
    Canvas* c2 = Canvas::Create("Canvas2");
    PanelSetting* setting = MakePanel<PanelSetting>(c2->transform(), "Setting");
    setting->gameObject()->SetActive(false);
    MakePanel<PanelSetting>(c2->transform(), "Setting2");
    UIManager* manager = c2->gameObject()->AddComponent<UIManager>();
    (void)manager;
    // The first manager claimed the instance; the second object was destroyed with a warning.
    game.RunFrames(1);
    Object::Destroy(canvas->gameObject());
    game.RunFrames(1);

    // Started while the first engine still exists, which is logged as a mistake and therefore has
    // to be declared as expected.
    HeadlessEngine fresh({.expectedMistakes = {"A second engine"}});
    Canvas* c3 = Canvas::Create("Canvas3");
    // The canvas is off while it is filled and is switched on last, so both panels are in place
    // when the manager goes live.
    c3->gameObject()->SetActive(false);
    PanelSetting* s1 = MakePanel<PanelSetting>(c3->transform(), "Setting");
    s1->gameObject()->SetActive(false);
    MakePanel<PanelSetting>(c3->transform(), "SettingAgain");
    c3->gameObject()->AddComponent<UIManager>();
    c3->gameObject()->SetActive(true);
    UIManager* registry = UIManager::I();
    ASSERT_NE(registry, nullptr);
    // Two panels share one class here. The first keeps the entry although it is inactive, and the
    // second only causes the warning checked below.
    EXPECT_EQ(registry->GetPanel<PanelSetting>(), s1);
    EXPECT_TRUE(fresh.log().Contains(LogLevel::Warning, "PanelSettinghas been register !"));
    // No PanelShop was created, so both calls must end in a warning and nothing else. The texts
    // are compared exactly, spacing included, so editing a message in the registry means editing
    // it here too.
    registry->Show<PanelShop>();
    registry->Hide<PanelShop>();
    EXPECT_TRUE(fresh.log().Contains(LogLevel::Warning, "PanelShop not register"));
    EXPECT_TRUE(fresh.log().Contains(LogLevel::Warning, "PanelShopnot register"));
    registry->Show<PanelSetting>();
    EXPECT_TRUE(s1->gameObject()->activeSelf());
}
