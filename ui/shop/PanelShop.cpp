// The shop's behaviour: tabs, selection, buying, equipping, advertisement coins and closing.
#include "ui/shop/PanelShop.h"

#include "ads/AdsManager.h"
#include "core/DataManager.h"
#include "core/EventManager.h"
#include "core/GameMaster.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "liveops/AnalyticsManager.h"
#include "ui/shop/RawPreviewChar.h"
#include "ui/shop/UIItemPlayerSkin.h"
#include "ui/shop/UIShopTab.h"

#include <algorithm>
#include <string>

namespace {

// Runs the shop from opening to closing around two pieces of state: the selected tab and the
// selected skin. `ReloadByCategory` switches the tab and refreshes the preview, while
// `SelectItemSkin` decides whether the main button means equipped, equip or buy.
// `Buy_Equip_OnClick` acts on that stored decision, then selects the skin again so the button
// matches the changed record. Coin changes go through `SetCoins`, and the counter follows the coin
// event while the panel is enabled. Advertisement callbacks can arrive late, so they hold `Ref`
// handles and check them first.
constexpr const char* kRewardPlacement = "Shop_GetMoreMoney";
constexpr const char* kClosePlacement = "Shop_Close";
const Color kPriceShort{1, 0, 0, 1};

// Prefers the game master's total and falls back to the saved record, or to 0 when neither manager
// exists.
int64_t Coins() {
    if (GameMaster* gm = GameMaster::I()) return gm->COIN();
    DataManager* dm = DataManager::I();
    return dm ? dm->GameData.Coin : 0;
}

/// Writes the coins, saves the whole record (with whatever else changed in it) and announces the change.
void SetCoins(int64_t value) {
    // The game master takes the whole update; the record is written directly only when there is
    // none.
    if (GameMaster* gm = GameMaster::I()) {
        gm->SetCOIN(value);
        return;
    }
    if (DataManager* dm = DataManager::I()) {
        dm->GameData.Coin = value;
        dm->SaveData();
        EventManager::ChangeCoin();
    }
}

void LogClick(const char* buttonName) {
    AnalyticsManager::LogEvent("Button_Click", "Button_Name", buttonName);
}

}  // namespace

UIItemPlayerSkin* PanelShop::ItemSkinEquipped() const {
    return _itemSkinEquipped.get();
}

void PanelShop::SetItemSkinEquipped(UIItemPlayerSkin* item) {
    _itemSkinEquipped = item;
}

UIShopTab* PanelShop::tabSelecting() const {
    return _tabSelecting.get();
}

UIItemPlayerSkin* PanelShop::ItemSkinSelected() const {
    UIShopTab* tab = _tabSelecting.get();
    // Null both when no tab is selected and when the selected tab has no selection.
    return tab ? tab->ItemSelecting() : nullptr;
}

int32_t PanelShop::idSkinSelected() const {
    DataManager* dm = DataManager::I();
    return dm ? dm->GameData.IDSkinPlayerSelected : 0;
}

void PanelShop::OnEnable() {
    // Re-arms `Close_OnClick`, which ignores presses once this flag is set.
    _closing = false;
    transform()->SetAsLastSibling();  // over the screen that opened it
    // The preview rig is created on first opening and reused while it still exists.
    if (!_rawPreview && _previewTemplate) {
        GameObject* rig = GameObject::Instantiate(_previewTemplate);
        rig->transform()->SetPosition(_previewPosition);
        _rawPreview = rig->GetComponent<RawPreviewChar>();
    }
    if (RawPreviewChar* preview = _rawPreview.get()) {
        preview->Show();
        if (RawImage* img = _imgPreview.get()) img->texture = preview->texture;
    }
    // Tabs get their back pointer before `ReloadByCategory` below makes one of them reload.
    for (const auto& tab : _uiTab)
        if (tab) tab->panelShop = this;
    // Every opening starts from the equipped skin: a skin only previewed last time is not shown again.
    for (const auto& tab : _uiTab)
        if (tab) tab->SetItemSelecting(nullptr);
    // Reopens on the tab used last, or on `Good` the first time.
    ReloadByCategory(_tabSelecting ? _tabSelecting->category : CategorySkin::Good);
    if (Text* reward = _tmpCoinReward.get()) reward->text = std::to_string(kRewardCoins);
    ShowCoins();
    // The event reports only later changes, hence the direct `ShowCoins` call above. `OnDisable`
    // drops the connection, so repeated openings do not stack listeners.
    listeners_ += EventManager::OnChangeCoin.Connect([this] { ShowCoins(); });
    OnShowHide.Invoke(true);
}

void PanelShop::OnDisable() {
    listeners_.DisconnectAll();
    if (RawPreviewChar* preview = _rawPreview.get()) preview->Hide();
    EventManager::CloseShop();
    OnShowHide.Invoke(false);
}

void PanelShop::ShowCoins() {
    if (Text* t = _tmpCoins.get()) t->text = std::to_string(Coins());
}

void PanelShop::SetContentTransform(RectTransform* rect) {
    if (ScrollRect* scroll = _scrollView.get()) {
        // Tabs share one scroll view, so its content is swapped and leftover movement from the
        // previous tab is stopped.
        scroll->content = rect;
        scroll->StopMovement();
    }
}

void PanelShop::ReloadByCategory(CategorySkin category) {
    for (const auto& ref : _uiTab) {
        UIShopTab* tab = ref.get();
        if (!tab) continue;
        if (tab->category == category) {
            // Must be set before the `ItemSkinSelected` check further down, which reads the
            // selection through this tab.
            _tabSelecting = tab;
            tab->gameObject()->SetActive(true);
            SetContentTransform(tab->RectTransformHolder());
            tab->Reload();
            // Checked after the reload, so the button stays hidden while the tab has no selected
            // item to act on.
            if (Button* b = _btnEquip.get()) b->gameObject()->SetActive(tab->ItemSelecting() != nullptr);
        } else {
            tab->gameObject()->SetActive(false);
        }
    }
    for (const auto& [c, bg] : _dictBG)
        if (bg) bg->SetActive(c == category);
    // The mask is switched off on the chosen tab's button and on for the others.
    for (const auto& [c, mask] : _dictMaskButtonTab)
        if (mask) mask->SetEnabled(c != category);
    // The preview follows the tab's selection; a tab without one shows the equipped skin.
    if (!ItemSkinSelected()) {
        const int32_t equipped = idSkinSelected();
        if (RawPreviewChar* preview = _rawPreview.get()) preview->UpdateSkin(equipped);
        if (Text* name = _tmpSkinName.get()) {
            const PlayerSkinConfig* config = PlayerSkinConfig::I();
            const PlayerSkinDefine* skin = config ? config->FindSkin(equipped) : nullptr;
            // An ID the config does not know clears the name instead of leaving the previous
            // skin's.
            name->text = skin ? skin->Name : "";
        }
    }
}

// The blue look goes with white text and the gray look with red, so an unaffordable price reads as
// red on gray.
void PanelShop::StyleButton(bool blue) {
    if (Button* b = _btnEquip.get())
        if (Image* img = b->GetComponent<Image>()) img->sprite = blue ? _sprEquipBlue : _sprEquipGray;
    if (Text* t = _tmpBtnBuyEquip.get()) t->color = blue ? Color::White() : kPriceShort;
}

void PanelShop::SelectItemSkin(const PlayerSkinDefine& skin) {
    // Kept for `Buy_Equip_OnClick`, which acts on this skin together with `_typeBuyEquip`.
    _skinSelect = skin;
    if (RawPreviewChar* preview = _rawPreview.get()) preview->UpdateSkin(skin.ID);
    if (Text* name = _tmpSkinName.get()) name->text = skin.Name;
    if (Button* b = _btnEquip.get()) b->gameObject()->SetActive(true);
    Text* label = _tmpBtnBuyEquip.get();
    const auto setLabel = [label](std::string text, float margin) {
        if (!label) return;
        label->text = std::move(text);
        label->margin.left = margin;
    };
    const auto coinIcon = [this](bool on) {
        if (GameObject* icon = _iconCoinBuyEquip.get()) icon->SetActive(on);
    };
    // Tested before the unlock check, so the worn skin reads "Equipped" rather than "Equip".
    if (skin.ID == idSkinSelected()) {
        _typeBuyEquip = TypeBuyEquip::Equipped;
        setLabel("Equipped", 0);
        coinIcon(false);
        StyleButton(true);
        EventManager::PlayerChangeHat(skin.ID);
    } else if (skin.IsUnlock()) {
        _typeBuyEquip = TypeBuyEquip::Equip;
        setLabel("Equip", 0);
        coinIcon(false);
        StyleButton(true);
    } else {
        _typeBuyEquip = TypeBuyEquip::Buy;
        // The left margin leaves room for the coin icon, which the other two states hide and reset
        // to 0.
        setLabel(std::to_string(skin.price), _priceMargin);
        coinIcon(true);
        // Having exactly the price is enough: 500 coins against a price of 500 gives the blue
        // button.
        StyleButton(Coins() >= static_cast<int64_t>(skin.price));
    }
}

void PanelShop::Buy_Equip_OnClick() {
    if (_skinSelect) {
        // A copy, because `SelectItemSkin` assigns `_skinSelect` while still reading its argument.
        const PlayerSkinDefine skin = *_skinSelect;
        switch (_typeBuyEquip) {
            case TypeBuyEquip::Equip: {
                LogClick("Shop_Equip");
                AnalyticsManager::LogEvent("Select_Skin", "SkinName", std::to_string(skin.ID));
                if (DataManager* dm = DataManager::I()) {
                    // The record changes before `SelectItemSkin` runs, so that call finds this ID
                    // worn and switches the button to "Equipped".
                    dm->GameData.IDSkinPlayerSelected = skin.ID;
                    dm->SaveData();
                }
                SelectItemSkin(skin);
                // The equipped skin's tab may never have been shown: there is then no item to clear.
                if (UIItemPlayerSkin* old = ItemSkinEquipped()) old->Equip(false);
                UIItemPlayerSkin* selected = ItemSkinSelected();
                // Becomes null when the current tab has no selection, so the next equip has no old
                // item to clear.
                _itemSkinEquipped = selected;
                // The tab's selection may be another skin than the one equipped; then the event
                // carries the ID instead of marking the wrong item.
                if (selected && selected->SkinDefine() && selected->SkinDefine()->ID == skin.ID) {
                    selected->Equip(true);
                } else {
                    EventManager::PlayerSaveSkin(skin.ID);
                }
                break;
            }
            case TypeBuyEquip::Buy: {
                // A negative price counts as 0, so a purchase cannot add coins.
                const int64_t price = std::max<int64_t>(0, skin.price);
                const int64_t coins = Coins();
                // The balance is read again at the press: 300 coins against 500 leaves the loop
                // here with only the click sound, while 700 goes on and leaves 200.
                if (coins < price) break;
                LogClick("Shop_Buy");
                AnalyticsManager::LogEvent("Unlock_Skin", "SkinName", std::to_string(skin.ID));
                // The unlock goes into the record first, so the coin save stores both in one record.
                if (DataManager* dm = DataManager::I()) dm->GameData.PlayerSkinUnlocks.Set(skin.ID, true);
                SetCoins(coins - price);
                // Refreshes the button after the unlock and the payment, so a bought skin can next
                // be equipped with a second press.
                SelectItemSkin(skin);
                if (UIShopTab* tab = _tabSelecting.get()) tab->Reload();
                break;
            }
            case TypeBuyEquip::Equipped:
                break;
        }
    }
    PlayFXClick();
}

void PanelShop::WatchAds_OnClick() {
    PlayFXClick();
    // The reward may arrive after the panel is destroyed, so the callback holds a `Ref` and not
    // `this`.
    Ref<PanelShop> self(this);
    auto reward = [self] {
        LogClick(kRewardPlacement);
        // Paid before the panel is checked, so closing the shop during the advertisement does not
        // lose the coins.
        SetCoins(Coins() + kRewardCoins);
        PanelShop* shop = self.get();
        if (!shop || !shop->gameObject()->activeInHierarchy()) return;
        // Redraws the tab with the new balance.
        if (UIShopTab* tab = shop->_tabSelecting.get()) shop->ReloadByCategory(tab->category);
        // A price that was too high may now be affordable, so the button is judged again.
        if (shop->_skinSelect && shop->ItemSkinSelected()) shop->SelectItemSkin(*shop->_skinSelect);
    };
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowRewarded(std::move(reward), kRewardPlacement);
    } else {
        Debug::LogWarning("No advertising manager: \"{}\" shows nothing and pays nothing", kRewardPlacement);
    }
}

void PanelShop::Close_OnClick() {
    // Further presses while the interstitial is pending would request another one and log the
    // close again.
    if (_closing) return;
    _closing = true;
    PlayFXClick();
    LogClick(kClosePlacement);
    Ref<GameObject> self(gameObject());
    auto done = [self] {
        // The object may have been destroyed or already switched off by the time the advertisement
        // ends.
        if (GameObject* g = self.get(); g && g->activeSelf()) g->SetActive(false);
    };
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowInterstitial(std::move(done), kClosePlacement, false);
    } else {
        // Without an advertising manager the panel closes at once.
        done();
    }
}

void PanelShop::OnClick_Tab(int categoryIndex) {
    PlayFXClick();
    // The index comes in as a plain int, so it is checked against the two known categories before
    // the cast; an unknown one would match no tab and hide them all.
    if (categoryIndex != static_cast<int>(CategorySkin::Good) &&
        categoryIndex != static_cast<int>(CategorySkin::Epic)) {
        Debug::LogWarning("Shop tab {} does not exist; the tab stays", categoryIndex);
        return;
    }
    ReloadByCategory(static_cast<CategorySkin>(categoryIndex));
}
