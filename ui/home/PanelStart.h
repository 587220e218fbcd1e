// The start panel of a game scene: start, shop and settings buttons over the coin counter and round bar.
#pragma once

#include "core/GamePlayControl.h"
#include "engine/core/Object.h"
#include "ui/PanelBase.h"

class GameObject;

class PanelStart : public PanelBase {
public:
    /// The shop panel the shop button opens; wired by the scene (may stay null).
    PanelBase* _panelShop = nullptr;
    /// The settings panel object (the settings button's wiring opens it).
    Ref<GameObject> _settingBoard;
    /// The pre-game booster container, hidden when play starts (with the booster holder, wherever it is).
    Ref<GameObject> _boosterHolder;
    /// Run whenever the panel is disabled.
    ActionList _onDisableEvent;

    /// Click sound, "Button_Click" "Home_Start", `GameMaster::StartGame`, boosters hidden.
    void StartGame_OnClick();
    /// Opens the shop, click sound, "Button_Click" "Home_OpenShop".
    void Shop_OnClick();
    /// Click sound, "Button_Click" "Home_OpenSetting".
    void Setting_OnClick();

protected:
    void OnDisable() override;
};
