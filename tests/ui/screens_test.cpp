// Every screen around a level at 540x960: each interactable control is at least 60 px both ways (60 dp at
// the desktop's 160 dpi), none lies in an advertisement's place (the medium-rectangle zone at the bottom of
// the home and the shop, the medium-rectangle card on the result screens), numbers read in plain decimal
// and every coin is the same coin.
#include "core/EventManager.h"
#include "core/boosters/BoosterKit.h"
#include "core/result/ResultScreenControl.h"
#include "core/result/UIButtonRevive.h"
#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/ads/DesktopHouseAdPresenter.h"
#include "tests/core/result/EndOfLevelFixture.h"
#include "tests/ui/home/HomeFixture.h"
#include "ui/home/HomeSprites.h"
#include "ui/shop/PanelShop.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

constexpr float kMinimumPixels = 60;

struct Control {
    std::string name;
    Rect rect;
};

/// Every control a finger could use now: interactable and not under another screen.
std::vector<Control> ShownControls() {
    std::vector<Control> out;
    EventSystem* events = EventSystem::current();
    for (Selectable* s : FindObjectsOfType<Selectable>()) {
        Vector2 point;
        if (!s->IsInteractable() || !events ||
            !events->LocatePressTarget(s->gameObject()->name, point, nullptr))
            continue;
        if (const RectTransform* rt = s->GetComponent<RectTransform>())
            out.push_back({s->gameObject()->name, rt->screenRect()});
    }
    return out;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

/// Checks the screen's controls, its numbers and its coins; returns how many controls there were.
size_t CheckScreen(const std::string& screen, const std::vector<Rect>& adZones = {}) {
    SCOPED_TRACE(screen);
    const std::vector<Control> controls = ShownControls();
    for (const Control& c : controls) {
        EXPECT_GE(c.rect.width, kMinimumPixels - 0.5f) << c.name << " is too narrow";
        EXPECT_GE(c.rect.height, kMinimumPixels - 0.5f) << c.name << " is too low";
        for (const Rect& zone : adZones)
            EXPECT_FALSE(Overlap(c.rect, zone))
                << c.name << " (" << c.rect.x << ", " << c.rect.y << ", " << c.rect.width << "x"
                << c.rect.height << ") lies in the advertisement's place";
    }
    // "12500", never "12,500" or "12 500".
    static const std::regex grouped(R"(\d[,.\s\x27]\d{3}(\D|$))");
    for (const Text* t : FindObjectsOfType<Text>())
        EXPECT_FALSE(std::regex_search(t->text, grouped))
            << t->gameObject()->name << ": \"" << t->text << "\"";
    for (const Image* img : FindObjectsOfType<Image>()) {
        const std::string& name = img->gameObject()->name;
        if (name == "Coin" || name == "CoinIcon") {
            EXPECT_EQ(img->sprite, HomeSprites::Coin())
                << name << " under " << img->transform()->parent()->gameObject()->name;
        }
    }
    return controls.size();
}

void PhoneScreen() {
    Screen::width = 540;
    Screen::height = 960;
    Screen::dpi = 160;
}

/// The rotating medium rectangle's zone of the home and the shop: across the bottom, the card's 250 dp
/// plus 150 units of the 1920-unit-high reference, in pixels.
Rect MrecZone() {
    const float canvasToPixels = static_cast<float>(Screen::height) / 1920.0f;
    const float height = 250 * Screen::density() + 150 * canvasToPixels;
    return {0, 0, static_cast<float>(Screen::width), height};
}

/// The result screen's medium rectangle where it is shown: the card centred on the screen.
Rect ResultMrecCard() {
    HouseAdView view;
    view.format = AdFormat::Mrec;
    view.position = AdViewPosition::Centered;
    return view.ScreenRect({static_cast<float>(Screen::width), static_cast<float>(Screen::height)},
                           Screen::density());
}

class NoBooster : public Booster {
public:
    std::string GetName() override { return "IncreaseSpeed"; }
    void Active() override {}
};

}  // namespace

TEST(ScreensAroundALevel, TheHomeItsSettingsAndItsShop) {
    PhoneScreen();
    HomeScene s([](HomeScreenDef&) {});
    BoosterKit::AddPreGameBooster<NoBooster>(s.home.boosterContainer, ">>", "SPEED", {0, 0},
                                             BoosterButtonDef::Load());
    s.record().Coin = 12500;
    EventManager::ChangeCoin();
    s.game.RunFor(1.2);  // the counter counts up to it
    EXPECT_GE(CheckScreen("home", {MrecZone()}), 4u);

    s.Press("ButtonSetting");
    s.game.RunFor(0.5);
    EXPECT_GE(CheckScreen("settings"), 4u);
    s.Press("ButtonCloseSetting");
    s.game.RunFor(0.5);

    s.Press("ButtonShop");
    s.game.RunFor(0.5);
    EXPECT_GE(CheckScreen("shop", {MrecZone()}), 6u);
}

TEST(ScreensAroundALevel, TheResultScreensAndTheReviveOffer) {
    PhoneScreen();
    EndOfLevelFixture f;
    DataManager::I()->GameData.Coin = 12500;
    struct Screenful {
        const char* name;
        TypeGameResult result;
        bool pass;
        bool final;
    };
    for (const Screenful& r : {Screenful{"win", TypeGameResult::Win, false, false},
                               Screenful{"lose", TypeGameResult::Lose, false, false},
                               Screenful{"lose, pass on", TypeGameResult::Lose, true, false},
                               Screenful{"final", TypeGameResult::Win, false, true}}) {
        EndOfLevelFixture::SetPassLevelWhenLose(r.pass);
        f.EnterResult(r.result);
        if (r.final) {
            Static::DetectJustLastRound = true;
            FindObjectOfType<ResultScreenControl>()->ShowReward();
            f.game.RunFor(0.5);
        }
        EXPECT_GE(CheckScreen(r.name, {ResultMrecCard()}), 2u);
    }

    f.EnterLevel(0);
    f.gm()->StartGame();
    f.gm()->GameOver();
    f.game.RunFor(0.6);
    ASSERT_TRUE(f.offer()->main && f.offer()->main->activeSelf());
    EXPECT_GE(CheckScreen("revive"), 2u);
}

TEST(ScreensAroundALevel, TheInGameBoosterAndTheHouseAdvertisementsClose) {
    PhoneScreen();
    HeadlessEngine game;
    ScriptedServices::Install();
    EventSystem::Get();
    Canvas* canvas = Canvas::Create("Play");
    BoosterKit::AddInGameBooster<BoosterIngame>(canvas->transform(), "AddMoreTime", "\u25F7", "+15 s", {0, 0},
                                                BoosterButtonDef::Load());
    game.RunFrames(2);
    EXPECT_EQ(CheckScreen("in-game booster"), 1u);

    // Asked for past any edge, a tile with its base and its badge stays on the screen and above the
    // banner strip at the bottom.
    const Vector2 corners[] = {{600, 1000}, {-600, 1000}, {600, -1000}, {-600, -1000}};
    for (size_t i = 0; i < std::size(corners); ++i)
        BoosterKit::AddInGameBooster<BoosterIngame>(canvas->transform(), "Edge" + std::to_string(i), "+",
                                                    "EDGE", corners[i], BoosterButtonDef::Load());
    game.RunFrames(2);
    HouseAdView bannerStrip;
    bannerStrip.format = AdFormat::Banner;
    const Rect banner = bannerStrip.ScreenRect({540, 960}, 1);
    for (size_t i = 0; i < std::size(corners); ++i) {
        GameObject* face = GameObject::Find("BoosterIngame_Edge" + std::to_string(i));
        ASSERT_NE(face, nullptr);
        Transform* slot = face->transform()->parent();
        for (Transform* t : {slot, slot->Find("Base"), face->transform()->Find("AdTag")}) {
            ASSERT_NE(t, nullptr);
            const std::string part = t->gameObject()->name;
            const Rect r = t->gameObject()->GetComponent<RectTransform>()->screenRect();
            EXPECT_GE(r.xMin(), -0.5f) << i << part;
            EXPECT_LE(r.xMax(), 540.5f) << i << part;
            EXPECT_LE(r.yMax(), 960.5f) << i << part;
            EXPECT_GE(r.yMin(), banner.yMax() - 0.5f) << i << part;
        }
    }

    DesktopHouseAdPresenter presenter;
    presenter.ShowRewarded({AdFormat::Rewarded, "GetBooster_AddMoreTime", 5}, nullptr, nullptr);
    game.RunFrames(2);
    EXPECT_GE(CheckScreen("a rewarded advertisement"), 1u);
}

TEST(ScreensAroundALevel, ABoosterReadsTheSameAtHomeAndInPlayAndKeepsItsBadgeOnItsTile) {
    PhoneScreen();
    HeadlessEngine game;
    ScriptedServices::Install();
    EventSystem::Get();
    Canvas* canvas = Canvas::Create("Screens");
    const BoosterButtonDef look = BoosterButtonDef::Load();
    ASSERT_EQ(look.LabelFor("IncreaseSpeed", "?"), "SPEED") << "the shipped labels";
    // A scene may pass its own words; the booster's authored name wins on both tiles.
    BoosterKit::AddPreGameBooster<NoBooster>(canvas->transform(), ">>", "SPEED +15%", {-300, 0}, look);
    BoosterKit::AddInGameBooster<BoosterIngame>(canvas->transform(), "IncreaseSpeed", ">>", "FAST", {0, 0},
                                                look);
    BoosterKit::AddInGameBooster<BoosterIngame>(canvas->transform(), "Unlisted", "+", "OWN WORDS", {300, 0},
                                                look);
    game.RunFrames(2);
    auto caption = [](const std::string& tile) {
        GameObject* g = GameObject::Find(tile);
        Transform* c = g ? g->transform()->Find("Caption") : nullptr;
        const Text* t = c ? c->gameObject()->GetComponentInChildren<Text>() : nullptr;
        return t ? t->text : std::string("(none)");
    };
    EXPECT_EQ(caption("Booster_IncreaseSpeed"), "SPEED");
    EXPECT_EQ(caption("BoosterIngame_IncreaseSpeed"), "SPEED");
    EXPECT_EQ(caption("BoosterIngame_Unlisted"), "OWN WORDS");

    // The tag may rise above the tile but never past its side: a tile inside the screen keeps it there.
    for (const char* tile : {"Booster_IncreaseSpeed", "BoosterIngame_IncreaseSpeed"}) {
        GameObject* face = GameObject::Find(tile);
        ASSERT_NE(face, nullptr) << tile;
        const Rect slot =
            face->transform()->parent()->gameObject()->GetComponent<RectTransform>()->screenRect();
        const Rect tag =
            face->transform()->Find("AdTag")->gameObject()->GetComponent<RectTransform>()->screenRect();
        EXPECT_LE(tag.xMax(), slot.xMax() + 0.5f) << tile;
        EXPECT_GE(tag.xMin(), slot.xMin() - 0.5f) << tile;
    }
}
