// A category's page of the shop.
#include "ui/shop/UIShopTab.h"

#include "engine/base/Expect.h"
#include "engine/base/Log.h"
#include "engine/ui/RectTransform.h"
#include "ui/shop/PanelShop.h"
#include "ui/shop/UIItemPlayerSkin.h"

#include <string>

// Keeps one category's grid cells in step with its skins and tracks which cell is selected. Reload
// fetches the skin list if it is empty, has SpawnItems add missing cells, loads each cell and then
// settles the selection through SetItemSelecting. Cells are reused between reloads, and their
// position in the list matches the skin's position.
UIItemPlayerSkin* UIShopTab::ItemSelecting() const {
    return _itemSelecting.get();
}

// The new item is stored before its Select runs, so code reached from there already finds it in
// ItemSelecting. Choosing the same item again skips the deselection but still selects it.
void UIShopTab::SetItemSelecting(UIItemPlayerSkin* item) {
    UIItemPlayerSkin* old = _itemSelecting.get();
    if (old && old != item) old->Select(false);
    _itemSelecting = item;
    if (item) item->Select(true);
}

RectTransform* UIShopTab::RectTransformHolder() const {
    return holder ? holder.get() : GetComponent<RectTransform>();
}

// The count is a total, not an addition: with 10 cells, a count of 12 makes 2 more.
void UIShopTab::SpawnItems(int count) {
    if (static_cast<int>(itemSpawnedList.size()) >= count) return;
    if (!Expect(static_cast<bool>(itemTemplate),
                "Shop tab {} has no item template; its skins cannot be shown", static_cast<int>(category)))
        return;
    RectTransform* parent = RectTransformHolder();
    while (static_cast<int>(itemSpawnedList.size()) < count) {
        GameObject* g = GameObject::Instantiate(itemTemplate, parent ? parent->transform() : transform());
        UIItemPlayerSkin* item = g ? g->GetComponent<UIItemPlayerSkin>() : nullptr;
        if (!Expect(item != nullptr, "Shop item template makes no UIItemPlayerSkin; no more items")) {
            if (g) Object::Destroy(g);
            // Retrying would never end, because the list does not grow when an item fails.
            return;
        }
        // Numbered so scripted presses can name a cell ("Item3" is the fourth of the visible tab).
        g->name = "Item" + std::to_string(itemSpawnedList.size());
        item->LoadUI(panelShop.get(), this, nullptr);
        itemSpawnedList.emplace_back(item);
    }
}

void UIShopTab::Reload() {
    if (allSkins.empty()) {
        if (PlayerSkinConfig* config = PlayerSkinConfig::I()) {
            allSkins = config->SkinsOf(category);
        } else {
            for (const auto& s : PlayerSkinConfig::Catalogue())
                if (s.category == category) allSkins.push_back(s);
        }
    }
    SpawnItems(static_cast<int>(allSkins.size()));
    PanelShop* panel = panelShop.get();
    const int32_t equippedId = panel ? panel->idSkinSelected() : 0;
    bool selectedNow = false;
    for (size_t k = 0; k < itemSpawnedList.size(); ++k) {
        UIItemPlayerSkin* item = itemSpawnedList[k].get();
        if (!item) continue;
        // Cells beyond the last skin get null: with 7 skins and 10 cells, cells 7 to 9 become
        // empty slots.
        const PlayerSkinDefine* define = k < allSkins.size() ? &allSkins[k] : nullptr;
        item->LoadUI(panel, this, define);
        if (!_itemSelecting && define && define->ID == equippedId) {
            SetItemSelecting(item);
            selectedNow = true;
        }
    }
    // A selection from an earlier reload is applied again now that its cell has been reloaded; one
    // made in the loop has already been selected.
    if (!selectedNow)
        if (UIItemPlayerSkin* item = _itemSelecting.get()) item->Select(true);
}
