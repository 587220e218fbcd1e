// The shop: selection states, buying with exact and short coins, equipping, the advertisement coins, tabs and
// empty slots, closing once, and previews that do not outlive the shop.
#include "core/EventManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/ui/shop/ShopFixture.h"
#include "ui/shop/RawPreviewChar.h"
#include "ui/shop/ShopLayout.h"

#include <gtest/gtest.h>

namespace {

// A new record has this skin unlocked and equipped, as the first test checks; the others start
// locked.
constexpr int32_t kDefaultSkin = 1000;
constexpr int32_t kGoodSkin = 1001;  // 2000 coins
constexpr int32_t kEpicSkin = 1009;  // 5000 coins, a top hat

// Reads the object's own active flag, whatever its parents' state; a null reference counts as
// hidden.
bool Shown(const Ref<GameObject>& g) {
    return g && g->activeSelf();
}

// The image whose sprite tells the blue button from the grey one; null when the shop has no equip
// button.
Image* ButtonImage(PanelShop* shop) {
    return shop->_btnEquip ? shop->_btnEquip->GetComponent<Image>() : nullptr;
}

}  // namespace

TEST(Shop, ANewRecordShowsTheDefaultSkinEquippedAndEveryOtherLocked) {
    ShopFixture f;
    f.Open();
    ASSERT_EQ(f.shop->tabSelecting(), f.Tab(CategorySkin::Good));
    // One pass checks both sides: the default skin must be equipped, selected, without its lock
    // and in the unlocked colour, and each other skin of the tab the opposite.
    for (const auto& skin : PlayerSkinConfig::I()->SkinsOf(CategorySkin::Good)) {
        UIItemPlayerSkin* item = f.Item(skin.ID);
        ASSERT_NE(item, nullptr) << skin.ID;
        const bool isDefault = skin.ID == kDefaultSkin;
        EXPECT_EQ(Shown(item->_equipped), isDefault) << skin.ID;
        EXPECT_EQ(Shown(item->_selected), isDefault) << skin.ID;
        EXPECT_EQ(item->_icLock->gameObject()->activeSelf(), !isDefault) << skin.ID;
        EXPECT_EQ(item->_icon->color, isDefault ? item->_colorUnlock : item->_colorLock) << skin.ID;
    }
    EXPECT_EQ(f.shop->ItemSkinEquipped(), f.Item(kDefaultSkin));
    EXPECT_EQ(f.shop->typeBuyEquip(), TypeBuyEquip::Equipped);
    EXPECT_EQ(f.ButtonText(), "Equipped");
    EXPECT_FALSE(Shown(f.shop->_iconCoinBuyEquip));
    EXPECT_EQ(f.shop->_tmpCoinReward->text, "2000");
}

TEST(Shop, BuyingWithExactlyThePriceLeavesNothingAndOneCoinLessLeavesTheButtonGreyAndInert) {
    // Takes the second catalogue entry so that the cases below follow the configured price; the
    // assertion after it stops the test if the order of the catalogue changes.
    const PlayerSkinDefine* skin = PlayerSkinConfig::Catalogue().data() + 1;
    ASSERT_EQ(skin->ID, kGoodSkin);
    // Coin totals are 64-bit: a player may hold more than 2^31 coins.
    const struct {
        // Coins held before the press, whether the purchase goes through, and the coins left. At a
        // price of 2000 the cases are 2000 to 0, 1999 unchanged, and 5,000,002,000 to
        // 5,000,000,000, which a 32-bit total could not hold.
        int64_t coins;
        bool buys;
        int64_t left;
    } cases[] = {{skin->price, true, 0},
                 {skin->price - 1, false, skin->price - 1},
                 {5'000'002'000, true, 5'000'000'000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        // A new fixture for each case, so the skin starts locked and no earlier purchase or event
        // is counted.
        ShopFixture f({.record = [&](GameData& r) { r.Coin = c.coins; }});
        f.Open();
        f.Select(kGoodSkin);
        ASSERT_EQ(f.shop->typeBuyEquip(), TypeBuyEquip::Buy);
        EXPECT_EQ(f.ButtonText(), std::to_string(skin->price));
        EXPECT_TRUE(Shown(f.shop->_iconCoinBuyEquip));
        EXPECT_EQ(f.shop->_tmpBtnBuyEquip->margin.left, 75);
        EXPECT_EQ(ButtonImage(f.shop)->sprite, c.buys ? f.shop->_sprEquipBlue : f.shop->_sprEquipGray);
        EXPECT_EQ(f.shop->_tmpBtnBuyEquip->color, (c.buys ? Color::White() : Color{1, 0, 0, 1}));

        // Press fails the test if the button does not take the tap, so the grey button is still
        // pressed in the short case; it is the purchase that must not happen.
        f.Press("BtnBuyEquip");
        EXPECT_EQ(f.Coins(), c.left);
        EXPECT_EQ(f.Stored().Coin, c.left);
        EXPECT_EQ(f.shop->_tmpCoins->text, std::to_string(c.left));
        // TryGet gives an optional, so the short case needs a stored false: a record with no entry
        // for the skin would not match.
        EXPECT_EQ(f.Stored().PlayerSkinUnlocks.TryGet(kGoodSkin), std::optional<bool>(c.buys));
        EXPECT_EQ(f.HasEvent("Unlock_Skin", "SkinName", "1001"), c.buys);
        // A purchase moves the button on to Equip, not to Equipped; putting the skin on takes a
        // second press.
        EXPECT_EQ(f.shop->typeBuyEquip(), c.buys ? TypeBuyEquip::Equip : TypeBuyEquip::Buy);
        EXPECT_EQ(f.ButtonText(), c.buys ? "Equip" : std::to_string(skin->price));
    }
}

TEST(Shop, ABuyUnlocksWithoutEquippingAndStoresTheUnlockWithTheCoinsInOneRecord) {
    ShopFixture f({.record = [](GameData& r) { r.Coin = 2500; }});
    f.Open();
    f.Select(kGoodSkin);
    // Whatever listens to the coin change reads a record that already holds the unlock.
    std::optional<GameData> storedAtCoinChange;
    ConnectionList listen;
    // Stored() parses the saved text again, so the copy shows what was on disk when the event
    // fired, not what memory held. It stays empty if no event comes, which the assertion after the
    // press catches. The coins must then read 2500 - 2000 = 500.
    listen += EventManager::OnChangeCoin.Connect([&] { storedAtCoinChange = f.Stored(); });
    f.Press("BtnBuyEquip");
    ASSERT_TRUE(storedAtCoinChange.has_value());
    EXPECT_EQ(storedAtCoinChange->Coin, 500);
    EXPECT_EQ(storedAtCoinChange->PlayerSkinUnlocks.TryGet(kGoodSkin), std::optional<bool>(true));
    EXPECT_EQ(f.Stored().IDSkinPlayerSelected, kDefaultSkin) << "buying does not equip";
    EXPECT_EQ(f.player->activeSkinId(), kDefaultSkin);
    EXPECT_TRUE(f.HasEvent("Button_Click", "Button_Name", "Shop_Buy"));
    EXPECT_FALSE(f.Item(kGoodSkin)->_icLock->gameObject()->activeSelf()) << "the grid shows it unlocked";
}

TEST(Shop, EquippingSavesAnnouncesAndChangesThePlayersFigureAtOnce) {
    ShopFixture f({.record = [](GameData& r) { r.PlayerSkinUnlocks.Set(kGoodSkin, true); }});
    f.Open();
    f.Select(kGoodSkin);
    ASSERT_EQ(f.ButtonText(), "Equip");
    std::vector<int32_t> announced;
    ConnectionList listen;
    listen += EventManager::OnSaveSkin.Connect([&](int32_t id) { announced.push_back(id); });
    f.Press("BtnBuyEquip");
    // Comparing the whole list checks the id and also that the event fired exactly once.
    EXPECT_EQ(announced, std::vector<int32_t>{kGoodSkin});
    EXPECT_EQ(f.Stored().IDSkinPlayerSelected, kGoodSkin);
    EXPECT_EQ(f.player->activeSkinId(), kGoodSkin);
    EXPECT_EQ(f.ButtonText(), "Equipped");
    EXPECT_TRUE(Shown(f.Item(kGoodSkin)->_equipped));
    EXPECT_FALSE(Shown(f.Item(kDefaultSkin)->_equipped));
    EXPECT_TRUE(f.HasEvent("Select_Skin", "SkinName", "1001"));
    EXPECT_TRUE(f.HasEvent("Button_Click", "Button_Name", "Shop_Equip"));

    f.Press("BtnBuyEquip");  // already equipped: nothing more
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(f.CountEvents("Select_Skin", "SkinName", "1001"), 1);
}

TEST(Shop, EquippingWhenTheEquippedSkinsTabWasNeverShownWorks) {
    ShopFixture f({.record = [](GameData& r) {
        r.PlayerSkinUnlocks.Set(kEpicSkin, true);
        r.IDSkinPlayerSelected = kEpicSkin;
    }});
    f.Open();  // the Good tab: the equipped skin's item was never loaded
    EXPECT_EQ(f.shop->ItemSkinEquipped(), nullptr);
    EXPECT_FALSE(f.shop->_btnEquip->gameObject()->activeSelf()) << "nothing selected in this tab";
    // Equipping now has no previously equipped item whose mark could be cleared, since
    // ItemSkinEquipped() is null; the change must work without one.
    f.Select(kDefaultSkin);
    ASSERT_EQ(f.ButtonText(), "Equip");
    f.Press("BtnBuyEquip");
    EXPECT_EQ(f.Stored().IDSkinPlayerSelected, kDefaultSkin);
    EXPECT_EQ(f.shop->ItemSkinEquipped(), f.Item(kDefaultSkin));
    EXPECT_EQ(f.player->activeSkinId(), kDefaultSkin);
    // Shows the Epic tab for the first time after the change, so its item is loaded against the
    // new record and must not carry the equipped mark.
    f.shop->OnClick_Tab(1);
    f.game.RunFrames(1);
    EXPECT_FALSE(Shown(f.Item(kEpicSkin)->_equipped));
}

TEST(Shop, APreviewedSkinIsShownOnlyUntilTheShopCloses) {
    constexpr int32_t kBeanie = 1002;
    ShopFixture f({.record = [](GameData& r) {
        r.PlayerSkinUnlocks.Set(kBeanie, true);
        r.IDSkinPlayerSelected = kBeanie;
    }});
    // PartsOf takes an index counted from skin 1000, so 1009 asks for index 9. The first part
    // stands for the hat, and a skin without parts gives null.
    const auto hatOf = [&](int32_t id) {
        auto parts = f.player->PartsOf(static_cast<size_t>(id - 1000));
        return parts.empty() ? nullptr : parts.front();
    };
    GameObject* beanie = hatOf(kBeanie);
    GameObject* topHat = hatOf(kEpicSkin);
    ASSERT_TRUE(beanie && topHat);
    EXPECT_TRUE(beanie->activeSelf());
    f.Open();
    // Kept as a plain pointer across closing and reopening, so that the last check can tell
    // whether the shop still uses the same rig.
    RawPreviewChar* rig = f.shop->_rawPreview.get();
    ASSERT_NE(rig, nullptr);
    // Two figures react differently: the rig in the preview puts on the whole skin, while the
    // player's figure swaps only its hat and keeps its active skin id.
    f.Select(kEpicSkin);
    EXPECT_EQ(rig->skin->activeSkinId(), kEpicSkin);
    EXPECT_TRUE(topHat->activeSelf()) << "the player's figure tries the hat on";
    EXPECT_FALSE(beanie->activeSelf());
    EXPECT_EQ(f.player->activeSkinId(), kBeanie) << "but keeps its tracksuit";

    f.Press("BtnClose");
    EXPECT_FALSE(f.shop->gameObject()->activeSelf());
    EXPECT_FALSE(topHat->activeSelf());
    EXPECT_TRUE(beanie->activeSelf());
    EXPECT_FALSE(rig->main->activeSelf()) << "the preview is not drawn while the shop is closed";

    f.Open();  // the Epic tab again, where nothing is equipped
    EXPECT_EQ(f.shop->tabSelecting(), f.Tab(CategorySkin::Epic));
    EXPECT_EQ(f.shop->ItemSkinSelected(), nullptr);
    EXPECT_FALSE(f.shop->_btnEquip->gameObject()->activeSelf());
    // Reopening must bring the preview back to the equipped skin, although the top hat was the
    // last one tried.
    EXPECT_EQ(rig->skin->activeSkinId(), kBeanie);
    EXPECT_EQ(f.shop->_rawPreview.get(), rig) << "the rig is made once";
}

TEST(Shop, TheCloseButtonActsOncePerOpening) {
    // Without instant advertisements the interstitial stays open until the test closes it, which
    // leaves time for a second press on the close button.
    ShopFixture f({.instantAds = false});
    int closes = 0;
    ConnectionList listen;
    listen += EventManager::OnCloseShop.Connect([&] { ++closes; });
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        f.Open();
        // Counted anew at each opening, because the list of shown placements keeps growing; two
        // presses may add only one entry.
        const size_t shownBefore = f.sdk->interstitialScript.shownPlacements.size();
        f.Press("BtnClose");
        ASSERT_TRUE(f.shop->gameObject()->activeSelf()) << "the interstitial is still on screen";
        f.Press("BtnClose");
        EXPECT_EQ(f.sdk->interstitialScript.shownPlacements.size(), shownBefore + 1);
        // Events add up over the whole fixture, so the expected count equals the number of the
        // opening: 1, then 2.
        EXPECT_EQ(f.CountEvents("Button_Click", "Button_Name", "Shop_Close"), opening);
        f.sdk->Close(AdFormat::Interstitial);
        f.game.RunFrames(2);
        EXPECT_FALSE(f.shop->gameObject()->activeSelf());
        EXPECT_EQ(closes, opening);
        // Without this wait the second opening could fall within the capping, no interstitial
        // would be shown and the expected extra placement would be missing.
        f.game.RunFor(50);  // past the interstitial capping (45 s)
    }
}

TEST(Shop, AWatchedAdvertisementPays2000AndTheButtonMayTurnBlue) {
    for (bool granted : {true, false}) {
        SCOPED_TRACE(granted);
        // Designated initialisers must follow the order of the fields in ShopFixtureOptions, so
        // grantRewards comes before record.
        ShopFixture f({.grantRewards = granted, .record = [](GameData& r) { r.Coin = 1500; }});
        f.Open();
        f.Select(kGoodSkin);
        ASSERT_EQ(ButtonImage(f.shop)->sprite, f.shop->_sprEquipGray);
        f.Press("BtnWatchAds");
        // With the reward 1500 + 2000 = 3500 covers the price of 2000 and the button turns blue at
        // once, without selecting again; without it 1500 is still too little and nothing changes,
        // not even the click event.
        EXPECT_EQ(f.Coins(), granted ? 3500 : 1500);
        EXPECT_EQ(f.Stored().Coin, granted ? 3500 : 1500);
        EXPECT_EQ(f.HasEvent("Button_Click", "Button_Name", "Shop_GetMoreMoney"), granted);
        EXPECT_EQ(ButtonImage(f.shop)->sprite, granted ? f.shop->_sprEquipBlue : f.shop->_sprEquipGray);
        EXPECT_EQ(f.shop->skinSelect()->ID, kGoodSkin) << "the selection stays";
        EXPECT_EQ(f.shop->_tmpCoins->text, granted ? "3500" : "1500");
    }
}

TEST(Shop, TabsShowTheirOwnPageBackdropAndMaskAndSurplusItemsAreEmptySlots) {
    ShopFixture f;
    f.Open();
    f.Press("TabEpic");
    UIShopTab* epic = f.Tab(CategorySkin::Epic);
    ASSERT_EQ(f.shop->tabSelecting(), epic);
    EXPECT_TRUE(epic->gameObject()->activeSelf());
    EXPECT_FALSE(f.Tab(CategorySkin::Good)->gameObject()->activeSelf());
    // Both tabs share one scroll view, so changing tabs must also hand it the new tab's holder as
    // its content.
    EXPECT_EQ(f.shop->_scrollView->content.get(), epic->RectTransformHolder());
    EXPECT_TRUE(Shown(f.shop->_dictBG[CategorySkin::Epic]));
    EXPECT_FALSE(Shown(f.shop->_dictBG[CategorySkin::Good]));
    EXPECT_TRUE(f.shop->_dictMaskButtonTab[CategorySkin::Good]->enabled());
    EXPECT_FALSE(f.shop->_dictMaskButtonTab[CategorySkin::Epic]->enabled());

    const size_t skins = PlayerSkinConfig::I()->SkinsOf(CategorySkin::Epic).size();
    const auto& items = epic->AllItems();
    ASSERT_GT(items.size(), skins) << "the layout makes more cells than this category has skins";
    // Skins fill the cells in order from the front: each index below the number of skins shows an
    // icon, and each one from there on shows the unavailable mark instead.
    for (size_t k = 0; k < items.size(); ++k) {
        UIItemPlayerSkin* item = items[k].get();
        EXPECT_EQ(Shown(item->_unavailable), k >= skins) << k;
        EXPECT_EQ(item->_icon->gameObject()->activeSelf(), k < skins) << k;
    }
    // The last cell is sure to be an empty slot, because the assertion above requires more cells
    // than skins.
    f.Press(items.back()->gameObject()->name);
    EXPECT_EQ(epic->ItemSelecting(), nullptr) << "an empty slot selects nothing";
}

TEST(Shop, OpeningAndClosingAreAnnouncedAndThePreviewRigStaysFarBelow) {
    ShopFixture f;
    std::vector<bool> shown;
    ConnectionList listen;
    listen += PanelShop::OnShowHide.Connect([&](bool b) { shown.push_back(b); });
    f.game.RunFrames(2);
    EXPECT_TRUE(shown.empty()) << "building the shop is not an opening";
    f.Open();
    f.Press("BtnClose");
    // The exact list also rules out repeated announcements within one opening or closing.
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    RawPreviewChar* rig = f.shop->_rawPreview.get();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->transform()->position(), Vector3(0, -1000, 0));
    // The shop's image shows the very texture the rig holds, which is how the drawn figure reaches
    // the panel.
    EXPECT_EQ(f.shop->_imgPreview->texture, rig->texture);

    // While shown it turns at its speed in degrees per second.
    f.Open();
    const float before = rig->model->eulerAngles().y;
    f.game.RunFor(1.0);
    // Adding 360 before the remainder keeps the angle positive when it wraps: from 350 to 20 gives
    // 20 - 350 + 360 = 30. This holds as long as the rig turns less than a full circle in the
    // second measured.
    const float turned = std::fmod(rig->model->eulerAngles().y - before + 360.0f, 360.0f);
    EXPECT_NEAR(turned, rig->rotateSpeed, 2.0f);
}

TEST(ShopLayout, MalformedValuesKeepTheirDefaultsWithAWarning) {
    HeadlessEngine game;
    const ShopLayout defaults;
    // Bad and good values are mixed on purpose: zero columns, a cell size with one number and a
    // colour that is not hexadecimal fall back one by one, while the title and the width beside
    // them are still taken.
    const ShopLayout l = ShopLayout::FromJson(Json::parse(
        R"({"columns": 0, "cellSize": [200], "tile": "#GGGGGG", "title": "STORE", "buyWidth": 600})"));
    EXPECT_EQ(l.columns, defaults.columns);
    EXPECT_EQ(l.cellSize, defaults.cellSize);
    EXPECT_EQ(l.tile, defaults.tile);
    EXPECT_EQ(l.title, "STORE");
    EXPECT_EQ(l.buyWidth, 600);
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "ui/shop.json: 'columns'"));
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "ui/shop.json: 'tile'"));
    // A document that is an array rather than an object also yields the defaults.
    EXPECT_EQ(ShopLayout::FromJson(Json::array()).columns, defaults.columns);
}
