// One cell of the shop's grid: a skin's icon with its lock, selected and equipped markers, or an empty slot.
#pragma once

#include "core/PlayerSkinConfig.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <optional>

class Image;
class PanelShop;
class UIShopTab;

class UIItemPlayerSkin : public Component {
public:
    Ref<GameObject> _selected;
    Ref<GameObject> _equipped;
    Ref<GameObject> _unavailable;
    Ref<Image> _icon;
    Ref<Image> _icLock;
    Color _colorUnlock = Color::White();
    Color _colorLock{0.6f, 0.62f, 0.69f, 1};

    /// Empty for a slot without a skin.
    const std::optional<PlayerSkinDefine>& SkinDefine() const { return _skinDefine; }
    PanelShop* panelShop() const;
    UIShopTab* tab() const;

    /// Bound to the cell's button: selects this skin (a slot without one only clicks).
    void OnClick();
    /// The selected marker; selecting also previews the skin.
    void Select(bool b);
    /// The equipped marker; equipping also announces the newly equipped skin.
    void Equip(bool b);
    /// Shows `define` (null: an empty slot) as seen from `panel` and `tab`.
    void LoadUI(PanelShop* panel, UIShopTab* tab, const PlayerSkinDefine* define);

private:
    Ref<PanelShop> _panelShop;
    Ref<UIShopTab> _tab;
    std::optional<PlayerSkinDefine> _skinDefine;
};
