// Grid cells of the shop.
#include "ui/shop/UIItemPlayerSkin.h"

#include "core/EventManager.h"
#include "engine/ui/Image.h"
#include "ui/shop/PanelShop.h"
#include "ui/shop/UIShopTab.h"
#include "ui/skins/SkinIcon.h"

namespace {
// Shows one skin in a grid cell and passes its clicks on. LoadUI stores a copy of the define and
// sets the markers; OnClick asks the tab to select the cell, and the tab calls back Select, which
// previews the skin through the panel and an event. SetShown skips null objects and those already
// in the wanted state.
void SetShown(const Ref<GameObject>& g, bool on) {
    if (g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

PanelShop* UIItemPlayerSkin::panelShop() const {
    return _panelShop.get();
}

UIShopTab* UIItemPlayerSkin::tab() const {
    return _tab.get();
}

void UIItemPlayerSkin::LoadUI(PanelShop* panel, UIShopTab* tab, const PlayerSkinDefine* define) {
    _panelShop = panel;
    _tab = tab;
    if (!define) {
        _skinDefine.reset();
        SetShown(_unavailable, true);
        SetShown(_selected, false);
        SetShown(_equipped, false);
        if (_icon) SetShown(_icon->gameObject(), false);
        if (_icLock) SetShown(_icLock->gameObject(), false);
        return;
    }
    _skinDefine = *define;
    const bool unlocked = define->IsUnlock();
    SetShown(_unavailable, false);
    if (Image* icon = _icon.get()) {
        SetShown(icon->gameObject(), true);
        icon->sprite = SkinIcon::For(define->ID);
        icon->color = unlocked ? _colorUnlock : _colorLock;
    }
    if (_icLock) SetShown(_icLock->gameObject(), !unlocked);
    SetShown(_selected, tab && tab->ItemSelecting() == this);
    const bool equipped = panel && define->ID == panel->idSkinSelected();
    SetShown(_equipped, equipped);
    // Hands this cell to the panel as the equipped one; `equipped` can only be true with a
    // non-null panel.
    if (equipped) panel->SetItemSkinEquipped(this);
}

void UIItemPlayerSkin::OnClick() {
    if (_skinDefine)
        if (UIShopTab* t = _tab.get()) t->SetItemSelecting(this);
    if (PanelShop* panel = _panelShop.get()) panel->PlayFXClick();
}

void UIItemPlayerSkin::Select(bool b) {
    SetShown(_selected, b);
    if (!b || !_skinDefine) return;
    // A copy, so the id sent to the event below stays the same even if the panel call reloads this
    // cell.
    const PlayerSkinDefine skin = *_skinDefine;
    if (PanelShop* panel = _panelShop.get()) panel->SelectItemSkin(skin);
    EventManager::PlayerChangeHat(skin.ID);
}

void UIItemPlayerSkin::Equip(bool b) {
    SetShown(_equipped, b);
    if (b && _skinDefine) EventManager::PlayerSaveSkin(_skinDefine->ID);
}
