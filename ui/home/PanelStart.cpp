// Start panel button handlers.
#include "ui/home/PanelStart.h"

#include "core/GameMaster.h"
#include "core/boosters/UIHolderBooster.h"
#include "engine/core/GameObject.h"
#include "liveops/AnalyticsManager.h"

namespace {
// Turns the start panel's button presses into a click sound and an analytics event, then starts
// play or opens the shop. Disabling the panel runs the scene's action list.
void LogClick(const char* name) {
    AnalyticsManager::LogEvent("Button_Click", "Button_Name", name);
}
}  // namespace

void PanelStart::StartGame_OnClick() {
    PlayFXClick();
    LogClick("Home_Start");
    // With no game master the press still hides the boosters, but no game starts.
    if (GameMaster* gm = GameMaster::I()) gm->StartGame();
    if (UIHolderBooster* holder = UIHolderBooster::I()) holder->Hide();
    if (_boosterHolder) _boosterHolder->SetActive(false);
}

void PanelStart::Shop_OnClick() {
    if (_panelShop) _panelShop->ActiveMe();
    PlayFXClick();
    LogClick("Home_OpenShop");
}

void PanelStart::Setting_OnClick() {
    PlayFXClick();
    LogClick("Home_OpenSetting");
}

void PanelStart::OnDisable() {
    InvokeAll(_onDisableEvent);
}
