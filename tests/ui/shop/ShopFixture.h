// The shop tests' fixture: the run-long managers, a scene's GameMaster, advertisements, the shop on a canvas
// and the player's dressed figure.
#pragma once

#include "ads/AdsManager.h"
#include "core/DataManager.h"
#include "core/GameData.h"
#include "core/GameMaster.h"
#include "core/PlayerSkinConfig.h"
#include "core/SceneKit.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputInjector.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "liveops/AppsFlyerManager.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/ScriptedMediationAds.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ScriptedServices.h"
#include "ui/shop/PanelShop.h"
#include "ui/shop/ShopKit.h"
#include "ui/shop/UIItemPlayerSkin.h"
#include "ui/shop/UIShopTab.h"
#include "ui/skins/CharacterSkin.h"
#include "ui/skins/SkinKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

struct ShopFixtureOptions {
    /// Advertisements that answer at once: rewards are granted (or not) and interstitials complete.
    bool instantAds = true;
    bool grantRewards = true;
    /// Changes the new record before the shop is built (coins, unlocks, the equipped skin).
    std::function<void(GameData&)> record;
};

class ShopFixture {
public:
    explicit ShopFixture(ShopFixtureOptions options = {}) {
        services = ScriptedServices::Install();
        if (options.instantAds) {
            sdk = ScriptedMediationAds::InstallInstant(options.grantRewards);
        } else {
            sdk = AdServices::InstallMediation(std::make_unique<ScriptedMediationAds>());
        }
        AdsManager::SetIsCanShowInterAds(true);
        GameObject* services = GameObject::Create("Ads");
        services->AddComponent<AppsFlyerManager>();  // the policy starts attribution with the SDK
        ads = services->AddComponent<AdsManager>();
        SceneKit::EnsurePersistentManagers();
        SceneKit::AddGameMaster(false);
        if (options.record) {
            options.record(Record());
            DataManager::I()->SaveData();
        }
        EventSystem::Get();
        Canvas* canvas = Canvas::Create("Canvas");
        shop = ShopKit::BuildShop(canvas->transform());
        HumanoidOptions figure;
        figure.name = "Player";
        player = SkinKit::DressPlayer(HumanoidBuilder::Build(figure)->GetComponent<Humanoid>());
        game.RunFrames(1);
        if (!options.instantAds) {
            ads->Init();
            game.RunUntil([&] { return sdk->IsInitialized(); }, 2, "the mediation SDK to start");
            game.RunFor(1.0);
        }
    }

    GameData& Record() { return DataManager::I()->GameData; }
    int64_t Coins() { return GameMaster::I()->COIN(); }
    /// The record as last saved.
    GameData Stored() const {
        return GameData::FromJson(PlayerPrefs::GetString(DataManager::KEY_DATA, "")).data;
    }

    void Open() {
        shop->ActiveMe();
        game.RunFrames(2);
    }
    /// Taps a visible button by its object name, as a finger would, and lets the frame's events run.
    void Press(const std::string& name) {
        ASSERT_TRUE(InputInjector::Get().PressButton(name)) << name;
        game.RunFrames(3);
    }
    UIShopTab* Tab(CategorySkin c) const {
        for (const auto& t : shop->_uiTab)
            if (t && t->category == c) return t.get();
        return nullptr;
    }
    /// The grid item showing skin `id` in its category's tab, or null.
    UIItemPlayerSkin* Item(int32_t id) const {
        for (CategorySkin c : {CategorySkin::Good, CategorySkin::Epic})
            if (UIShopTab* t = Tab(c))
                for (const auto& item : t->AllItems())
                    if (item && item->SkinDefine() && item->SkinDefine()->ID == id) return item.get();
        return nullptr;
    }
    /// Clicks the grid item of skin `id` (showing its tab first when needed).
    void Select(int32_t id) {
        const PlayerSkinDefine* skin = PlayerSkinConfig::I()->FindSkin(id);
        ASSERT_NE(skin, nullptr) << id;
        if (shop->tabSelecting() != Tab(skin->category)) {
            shop->OnClick_Tab(static_cast<int>(skin->category));
            game.RunFrames(1);
        }
        UIItemPlayerSkin* item = Item(id);
        ASSERT_NE(item, nullptr) << id;
        Press(item->gameObject()->name);
    }
    std::string ButtonText() const { return shop->_tmpBtnBuyEquip ? shop->_tmpBtnBuyEquip->text : "?"; }
    bool HasEvent(const std::string& name, const std::string& param, const std::string& value) const {
        return CountEvents(name, param, value) > 0;
    }
    int CountEvents(const std::string& name, const std::string& param, const std::string& value) const {
        int n = 0;
        for (const auto& e : services.analytics->events())
            if (e.name == name && e.Param(param) == value) ++n;
        return n;
    }

    HeadlessEngine game;
    ScriptedServices services;
    ScriptedMediationAds* sdk = nullptr;
    AdsManager* ads = nullptr;
    PanelShop* shop = nullptr;
    CharacterSkin* player = nullptr;
};
