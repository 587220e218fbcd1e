// The skins shop: a tab per category with a grid of skins, a turning preview of the selected one, the
// buy / equip button and coins for a rewarded advertisement.
#pragma once

#include "core/PlayerSkinConfig.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Texture.h"
#include "ui/PanelBase.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class Button;
class Image;
class RawImage;
class RawPreviewChar;
class RectTransform;
class ScrollRect;
class Text;
class UIItemPlayerSkin;
class UIShopTab;

enum class TypeBuyEquip { Buy = 0, Equip = 1, Equipped = 2 };

class PanelShop : public PanelBase {
public:
    /// Coins a watched advertisement pays.
    static constexpr int64_t kRewardCoins = 2000;

    /// Raised true when the shop is enabled and false when it is disabled.
    inline static StaticEvent<bool> OnShowHide;

    // Wired where the shop is built.
    /// The preview rig's template; the rig is made from it on the first opening.
    PrefabBuilder _previewTemplate;
    /// World position of the rig (far below the scene, out of every other camera's reach).
    Vector3 _previewPosition{0, -1000, 0};
    Ref<RawPreviewChar> _rawPreview;
    /// Shows the rig's texture.
    Ref<RawImage> _imgPreview;
    Ref<Text> _tmpBtnBuyEquip;
    Ref<Button> _btnEquip;
    Ref<GameObject> _iconCoinBuyEquip;
    std::shared_ptr<Sprite> _sprEquipBlue;
    std::shared_ptr<Sprite> _sprEquipGray;
    Ref<Text> _tmpCoinReward;
    /// The selected skin's name, over the preview.
    Ref<Text> _tmpSkinName;
    /// The player's coins in the header.
    Ref<Text> _tmpCoins;
    Ref<ScrollRect> _scrollView;
    std::map<CategorySkin, Ref<GameObject>> _dictBG;
    std::map<CategorySkin, Ref<Image>> _dictMaskButtonTab;
    std::vector<Ref<UIShopTab>> _uiTab;
    /// Left margin of the price beside the coin icon, canvas units.
    float _priceMargin = 75;

    TypeBuyEquip typeBuyEquip() const { return _typeBuyEquip; }
    /// The skin in the preview, if any.
    const std::optional<PlayerSkinDefine>& skinSelect() const { return _skinSelect; }
    UIItemPlayerSkin* ItemSkinEquipped() const;
    void SetItemSkinEquipped(UIItemPlayerSkin* item);
    UIShopTab* tabSelecting() const;
    /// The visible tab's selected item.
    UIItemPlayerSkin* ItemSkinSelected() const;
    /// The equipped skin's id (from the record; 0 without one).
    int32_t idSkinSelected() const;

    /// The preview shows this skin and the button offers what can be done with it.
    void SelectItemSkin(const PlayerSkinDefine& skin);
    /// Shows the tab of `category` (its grid in the scroll view) and hides the others.
    void ReloadByCategory(CategorySkin category);

    // Button handlers.
    void Buy_Equip_OnClick();
    void WatchAds_OnClick();
    /// Acts once per opening: the shop switches off after the interstitial.
    void Close_OnClick();
    void OnClick_Tab(int categoryIndex);
    void SetContentTransform(RectTransform* rect);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCoins();
    void StyleButton(bool blue);

    TypeBuyEquip _typeBuyEquip = TypeBuyEquip::Buy;
    std::optional<PlayerSkinDefine> _skinSelect;
    Ref<UIItemPlayerSkin> _itemSkinEquipped;
    Ref<UIShopTab> _tabSelecting;
    bool _closing = false;
    ConnectionList listeners_;
};
