// The standard home: start, shop and settings buttons, the settings switches, and the layout asset.
#include "ads/AdsManager.h"
#include "core/EventManager.h"
#include "core/boosters/UIHolderBooster.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "liveops/AppsFlyerManager.h"
#include "platform/Haptics.h"
#include "platform/ads/ScriptedMediationAds.h"
#include "tests/ui/home/HomeFixture.h"
#include "ui/home/PanelSetting.h"
#include "ui/home/PanelStart.h"
#include "ui/home/ToogleSoundSprite.h"
#include "ui/shop/PanelShop.h"
#include "ui/skins/CharacterSkin.h"
#include "ui/skins/SkinKit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using ::testing::ElementsAre;

namespace {

// Counts the buzzes recorded so far and gives 0 when no recorder is installed. The count only has
// meaning as a difference, so callers take a reading before a press and subtract it afterwards.
int Buzzes() {
    RecordingHaptics* r = Haptics::Recording();
    return r ? static_cast<int>(r->played.size()) : 0;
}

}  // namespace

// Follows one press of the start button through everything it should set off: the game state, the
// controller, the analytics log, the click sound and the boosters. The state and the boosters are
// checked straight after the press; the panel itself goes away later, so that check waits.
TEST(HomeScreen, StartButtonStartsTheGameLogsItAndPutsTheBoostersAway) {
    HomeScene s;
    GameObject* booster = RectTransform::Create("BoosterSpeed", s.home.boosterContainer)->gameObject();
    // A holder the scene keeps elsewhere goes away too.
    GameObject* holder = RectTransform::Create("Holder", s.canvas->transform())->gameObject();
    holder->AddComponent<UIHolderBooster>();
    int disabled = 0;
    // Counts how often the panel is disabled, so the check at the end catches a panel that is
    // never hidden as well as one that is hidden twice.
    s.home.panelStart->_onDisableEvent.push_back([&] { ++disabled; });
    ASSERT_EQ(GameMaster::I()->TypeStateGame, TypeStateGame::Lobby);

    s.Press("ButtonStart");
    EXPECT_EQ(GameMaster::I()->TypeStateGame, TypeStateGame::Playing);
    EXPECT_EQ(s.controller->actives, 1);
    EXPECT_EQ(s.ButtonClicks("Home_Start"), 1);
    EXPECT_EQ(s.Clicks(), 1);
    // The booster sits inside the container, so it counts as gone even when only a parent was
    // switched off. The holder hangs directly on the canvas, so it must have been switched off
    // itself, hence activeSelf there.
    EXPECT_FALSE(booster->activeInHierarchy());
    EXPECT_FALSE(holder->activeSelf());
    // The controller hides the start panel once its animations have played.
    s.game.RunFor(0.5);
    EXPECT_FALSE(s.home.panelStart->gameObject()->activeSelf());
    EXPECT_EQ(disabled, 1);
}

// Runs the same checks on both sources of the shop: a panel handed in through the definition, and
// the PanelShop the kit builds when none is given. Each pass builds a new scene, so the expected
// counts of 1 hold for both.
TEST(HomeScreen, ShopButtonOpensTheWiredShopOrTheBuiltOne) {
    for (bool wired : {true, false}) {
        SCOPED_TRACE(wired ? "a wired shop" : "the home's own shop");
        StubShop* stub = nullptr;
        // Runs while HomeScene is being constructed, before the home exists, and so is the place
        // to put a panel into the definition. It stores the stub in a variable outside, which
        // stays null in the second pass.
        HomeScene s([&](HomeScreenDef& def) {
            if (!wired) return;
            GameObject* g = GameObject::Create("PanelShop", def.controller->transform());
            g->SetActive(false);
            stub = g->AddComponent<StubShop>();
            def.panelShop = stub;
        });
        // Must come before the comparison with stub: in the second pass stub is null, so a missing
        // shop would compare equal to it.
        ASSERT_NE(s.home.panelShop, nullptr);
        EXPECT_EQ(wired, s.home.panelShop == stub);
        // StubShop is not a PanelShop, so the cast fails for the wired panel and succeeds for the
        // built one.
        EXPECT_EQ(wired, dynamic_cast<PanelShop*>(s.home.panelShop) == nullptr);
        EXPECT_FALSE(s.home.panelShop->gameObject()->activeSelf());
        s.Press("ButtonShop");
        EXPECT_TRUE(s.home.panelShop->gameObject()->activeSelf());
        EXPECT_EQ(s.ButtonClicks("Home_OpenShop"), 1);
        EXPECT_EQ(s.Clicks(), 1);
        EXPECT_EQ(GameMaster::I()->TypeStateGame, TypeStateGame::Lobby);
    }
}

TEST(HomeScreen, SettingsOpenAndCloseAnnouncingEachChange) {
    HomeScene s;
    std::vector<bool> shown;
    ConnectionList c;
    // The connection list is declared after the vector, so it is destroyed first and its callback
    // does not outlive the vector it writes to.
    c += PanelSetting::OnShowHide.Connect([&](bool b) { shown.push_back(b); });
    EXPECT_FALSE(s.home.panelSetting->gameObject()->activeSelf());

    s.Press("ButtonSetting");
    EXPECT_TRUE(s.home.panelSetting->gameObject()->activeSelf());
    EXPECT_EQ(s.ButtonClicks("Home_OpenSetting"), 1);
    s.game.RunFor(0.3);
    s.Press("ButtonCloseSetting");
    // Closing is not instant: the panel gets 0.4 seconds to finish hiding before it is expected to
    // be inactive.
    s.game.RunFor(0.4);
    EXPECT_FALSE(s.home.panelSetting->gameObject()->activeSelf());
    EXPECT_THAT(shown, ElementsAre(true, false));
    // One click for the button that opens the panel and one for the button that closes it.
    EXPECT_EQ(s.Clicks(), 2);
    EXPECT_EQ(s.home.panelStart->_settingBoard.get(), s.home.panelSetting->gameObject());
}

// Puts each of the three switches through off and on again in its own scene. What matters is that
// the feedback follows the state after the flip: switching sound off is silent and switching it on
// clicks, and vibration does the same with its buzz.
TEST(HomeScreen, EachSwitchStoresItsFlipAnnouncesItOnceAndObeysTheNewState) {
    struct Case {
        const char* object;
        TypeToogle type;
        // A pointer to member lets one loop body check any of the three flags, both in the live
        // record and in the saved copy, through the .* operator.
        bool ::GameData::*field;
        StaticEvent<bool>* event;
    };
    const Case cases[] = {
        {"ToggleVibration", TypeToogle::ToogleHapic, &::GameData::IsHapic, &EventManager::OnChangeHaptic},
        {"ToggleSound", TypeToogle::ToogleSound, &::GameData::IsSound, &EventManager::OnChangeSound},
        {"ToggleMusic", TypeToogle::TooggleMusic, &::GameData::IsMusic, &EventManager::OnChangeMusic},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.object);
        HomeScene s;
        s.Press("ButtonSetting");
        s.game.RunFor(0.3);
        std::vector<bool> raised;
        ConnectionList c;
        c += k.event->Connect([&](bool b) { raised.push_back(b); });
        // The switches are stored at the index of their enum value. The assertion below guards
        // that order, since a switch in the wrong slot would make the later checks look at the
        // wrong image.
        ToogleSoundSprite* toggle = s.home.toggles[static_cast<size_t>(k.type)];
        ASSERT_EQ(toggle->_type, k.type);
        Image* img = toggle->_img;

        // Read after the settings are open, so the click of the settings button is not counted
        // with those of the switch.
        const int clicks = s.Clicks(), buzzes = Buzzes();
        s.Press(k.object);
        EXPECT_FALSE(s.record().*k.field);
        EXPECT_FALSE(s.stored().*k.field) << "saved at once";
        EXPECT_THAT(raised, ElementsAre(false));
        // Index 1 of the sprite pair is the off picture and index 0 the on picture.
        EXPECT_EQ(img->sprite, toggle->_spriteOnOff[1]);
        // Switching sound off gives no click, vibration off no buzz; the others still answer.
        EXPECT_EQ(s.Clicks() - clicks, k.type == TypeToogle::ToogleSound ? 0 : 1);
        EXPECT_EQ(Buzzes() - buzzes, k.type == TypeToogle::ToogleHapic ? 0 : 1);

        s.Press(k.object);
        EXPECT_TRUE(s.stored().*k.field);
        EXPECT_THAT(raised, ElementsAre(false, true));
        EXPECT_EQ(img->sprite, toggle->_spriteOnOff[0]);
        // Totals over both presses. For the sound switch that is 0 + 1 = 1 click, for the other
        // two 1 + 1 = 2; the buzzes below add up the same way with vibration as the exception.
        EXPECT_EQ(s.Clicks() - clicks, k.type == TypeToogle::ToogleSound ? 1 : 2);
        EXPECT_EQ(Buzzes() - buzzes, k.type == TypeToogle::ToogleHapic ? 1 : 2);
        // Buzzes() turns a missing recorder into 0, but the next line dereferences it, so the test
        // has to stop here if there is none.
        ASSERT_NE(Haptics::Recording(), nullptr);
        EXPECT_EQ(Haptics::Recording()->played.back(), HapticTypes::LightImpact);
    }
}

TEST(HomeScreen, SwitchesShowTheStoredStateWhenTheyFirstRun) {
    HomeScene s;
    // Changed after the scene is built but before the settings first open. A switch that read its
    // state at build time would still show on.
    s.record().IsMusic = false;
    s.Press("ButtonSetting");
    ToogleSoundSprite* music = s.home.toggles[2];
    EXPECT_FALSE(music->_isOn);
    EXPECT_EQ(music->_img->sprite, music->_spriteOnOff[1]);
    EXPECT_TRUE(s.home.toggles[1]->_isOn);
    EXPECT_EQ(s.home.toggles[1]->_img->sprite, s.home.toggles[1]->_spriteOnOff[0]);
    s.game.RunFor(0.3);
    // The flip starts from the stored state: music was off, so one press turns it on.
    s.Press("ToggleMusic");
    EXPECT_TRUE(s.record().IsMusic);
}

TEST(HomeScreen, DefinitionLeavesOutWhatItTurnsOff) {
    HomeScene s([](HomeScreenDef& def) {
        def.showCoinBoard = false;
        def.showShopButton = false;
        def.showRoundBar = false;
    });
    EXPECT_EQ(s.home.coinBoard, nullptr);
    EXPECT_EQ(s.home.shopButton, nullptr);
    EXPECT_EQ(s.home.roundBar, nullptr);
    // With the optional parts left out, the start panel must still be wired to the controller and
    // its button must still start the game.
    EXPECT_EQ(s.controller->PanelStart, s.home.panelStart);
    s.Press("ButtonStart");
    EXPECT_EQ(GameMaster::I()->TypeStateGame, TypeStateGame::Playing);

    // Announced before the call below, which passes a null canvas on purpose. The builder then
    // logs an error and returns a HomeScreen whose panel pointer is null.
    s.game.ExpectMistake("no canvas");
    const HomeScreen none = HomeKit::BuildStartScreen(nullptr, {});
    EXPECT_EQ(none.panelStart, nullptr);
    EXPECT_TRUE(s.game.log().Contains(LogLevel::Error, "no canvas"));
}

// A bad value is replaced by its default, so comparing with the defaults alone would also pass on
// a broken file. The zero warning count is what shows that the shipped values were really read.
TEST(HomeLayout, TheShippedLayoutReadsCleanly) {
    HeadlessEngine game;
    const HomeLayout layout = HomeLayout::Load();
    EXPECT_EQ(game.log().Count(LogLevel::Warning), 0);
    const HomeLayout defaults;
    EXPECT_EQ(layout.startButton.size, defaults.startButton.size);
    EXPECT_EQ(layout.nodesPerRow, defaults.nodesPerRow);
}

TEST(HomeLayout, BadValuesAreNamedInTheLogAndKeepTheirDefaults) {
    HeadlessEngine game;
    // Five entries are wrong, and each gives one warning: the colour "green", 0 nodes per row, a
    // size with one number, a numeric title and settings that are not an object. The shop colour
    // and the font size are valid and must survive beside their bad neighbours.
    const Json bad = Json::parse(R"({
        "colors": {"start": "green", "shop": "#11223344"},
        "home": {"nodesPerRow": 0, "startButton": {"size": [1], "fontSize": 90}, "title": 3},
        "settings": 5
    })");
    const HomeLayout layout = HomeLayout::FromJson(bad, "home.json");
    const HomeLayout defaults;
    EXPECT_EQ(layout.colors.start, defaults.colors.start);
    // The last pair of an eight-digit colour is its alpha: 0x44 is 68, and 68 / 255 is about
    // 0.267.
    EXPECT_NEAR(layout.colors.shop.a, 0x44 / 255.0f, 1e-6f);
    EXPECT_EQ(layout.nodesPerRow, defaults.nodesPerRow);
    EXPECT_EQ(layout.startButton.size, defaults.startButton.size);
    EXPECT_EQ(layout.startButton.fontSize, 90);
    EXPECT_EQ(layout.cardSize, defaults.cardSize);
    EXPECT_EQ(game.log().Count(LogLevel::Warning), 5);
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "'colors.start'"));
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "'home.startButton.size'"));
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "'settings' is not an object"));

    // Emptied so that the count below covers only the missing file, which gives a single warning
    // and a full set of defaults.
    game.log().Clear();
    const HomeLayout missing = HomeLayout::Load("ui/no_such_layout.json");
    EXPECT_EQ(missing.startButton.size, defaults.startButton.size);
    EXPECT_EQ(game.log().Count(LogLevel::Warning), 1);
}

TEST(HomeScreen, TheHomesOwnShopBuysWithAdCoinsEquipsAndTheNextLevelsPlayerWearsTheSkin) {
    constexpr int32_t kCherryCap = 1001;  // the second Good skin, 2000 coins
    HomeScene s;
    ScriptedMediationAds::InstallInstant(true);
    AdsManager::SetIsCanShowInterAds(true);
    GameObject* services = GameObject::Create("Ads");
    services->AddComponent<AppsFlyerManager>();
    services->AddComponent<AdsManager>();
    s.game.RunFrames(1);
    // The starting balance has to be zero, because the next check expects the stored coins to
    // equal the ad reward exactly.
    ASSERT_EQ(s.record().Coin, 0);

    s.Press("ButtonShop");
    s.Press("BtnWatchAds");
    EXPECT_EQ(s.stored().Coin, PanelShop::kRewardCoins);
    s.Press("Item1");
    PanelShop* shop = dynamic_cast<PanelShop*>(s.home.panelShop);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->skinSelect().has_value());
    EXPECT_EQ(shop->skinSelect()->ID, kCherryCap);
    EXPECT_EQ(shop->skinSelect()->Name, "Cherry Cap") << "skins carry their own names";
    s.Press("BtnBuyEquip");  // buys
    s.Press("BtnBuyEquip");  // equips
    s.Press("BtnClose");
    s.game.RunFor(0.5);
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    const ::GameData stored = s.stored();
    // The balance went from 0 to the reward and back to 0, so one ad pays for exactly this
    // 2000-coin skin. Changing either the reward or the price breaks this check.
    EXPECT_EQ(stored.Coin, 0);
    // TryGet returns an optional, so a skin with no entry is told apart from one stored as locked.
    EXPECT_EQ(stored.PlayerSkinUnlocks.TryGet(kCherryCap), std::optional<bool>(true));
    EXPECT_EQ(stored.IDSkinPlayerSelected, kCherryCap);

    CharacterSkin* player = nullptr;
    // The player is built inside a newly loaded scene, so the skin it wears has to come from the
    // saved choice and not from objects of the home. The callback hands the figure out through the
    // captured pointer.
    s.game.LoadScene(3, "Next level", [&](Scene&) {
        HumanoidOptions figure;
        figure.name = "Player";
        player = SkinKit::DressPlayer(HumanoidBuilder::Build(figure)->GetComponent<Humanoid>());
    });
    s.game.RunFrames(2);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->activeSkinId(), kCherryCap);
}
