// One category's page of the shop: the grid items, one per skin, cloned from a template as needed.
#pragma once

#include "core/PlayerSkinConfig.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <vector>

class PanelShop;
class RectTransform;
class UIItemPlayerSkin;

class UIShopTab : public Component {
public:
    /// Grid item template; its object must carry a UIItemPlayerSkin.
    PrefabBuilder itemTemplate;
    CategorySkin category = CategorySkin::Good;
    /// Grid content the items live in; null means the tab's own rect.
    Ref<RectTransform> holder;
    /// This category's skins; empty takes the catalogue's on the next reload.
    std::vector<PlayerSkinDefine> allSkins;
    Ref<PanelShop> panelShop;

    const std::vector<Ref<UIItemPlayerSkin>>& AllItems() const { return itemSpawnedList; }
    UIItemPlayerSkin* ItemSelecting() const;
    /// Deselects the current item and selects `item` (null: none).
    void SetItemSelecting(UIItemPlayerSkin* item);
    RectTransform* RectTransformHolder() const;
    /// Items made up front (empty slots until skins fill them); never destroyed.
    void SpawnItems(int count);
    /// Fills the items with this category's skins, making more items if there are more skins.
    void Reload();

private:
    std::vector<Ref<UIItemPlayerSkin>> itemSpawnedList;
    Ref<UIItemPlayerSkin> _itemSelecting;
};
