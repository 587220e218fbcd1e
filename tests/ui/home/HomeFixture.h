// Test helpers: a game scene with its managers, a test controller and the standard home on a phone screen.
#pragma once

#include "core/DataManager.h"
#include "core/GameData.h"
#include "core/GameMaster.h"
#include "core/GamePlayControl.h"
#include "core/SceneKit.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputInjector.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ScriptedServices.h"
#include "ui/PanelBase.h"
#include "ui/home/HomeKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

/// A controller that counts its calls and, like the mini-games, hides the start panel when play starts.
class HomeTestGame : public GamePlayControl {
public:
    int actives = 0;
    std::string GetGameName() override { return "99_Test"; }

protected:
    void OnInit() override {}
    void OnActive() override {
        ++actives;
        if (PanelStart) PanelStart->DeActiveMe();
    }
    void OnGameWin() override {}
    void OnGameOver() override {}
    void OnReloadGame() override {}
};

/// Extra steps of the scene's set-up, for drawing tests.
struct HomeSceneOptions {
    /// Changes the definition before the home is built (the controller is already set).
    std::function<void(HomeScreenDef&)> adjust;
    /// Runs once the engine and its event system exist, before the scene loads (adds a renderer).
    std::function<void()> beforeScene;
    /// Builds scene content (a camera, a floor) ahead of the home.
    std::function<void()> dressing;
};

struct HomeScene {
    HeadlessEngine game;
    ScriptedServices services = ScriptedServices::Install();
    HomeTestGame* controller = nullptr;
    Canvas* canvas = nullptr;
    HomeScreen home;

    explicit HomeScene(const std::function<void(HomeScreenDef&)>& adjust = {})
        : HomeScene(HomeSceneOptions{adjust, {}, {}}) {}

    explicit HomeScene(const HomeSceneOptions& options) {
        Screen::width = 540;
        Screen::height = 960;
        Screen::dpi = 160;
        EventSystem::Get();
        if (options.beforeScene) options.beforeScene();
        SceneKit::EnsurePersistentManagers();
        game.LoadScene(2, "Home", [&](Scene&) {
            if (options.dressing) options.dressing();
            SceneKit::AddGameMaster(true);
            controller = GameObject::Create("Controller")->AddComponent<HomeTestGame>();
            canvas = Canvas::Create("Canvas");
            HomeScreenDef def;
            def.title = "TEST GAME";
            def.controller = controller;
            if (options.adjust) options.adjust(def);
            home = HomeKit::BuildStartScreen(canvas->transform(), def);
        });
        game.RunFrames(2);
    }

    ::GameData& record() { return DataManager::I()->GameData; }
    /// The record as stored, read back from the preferences.
    ::GameData stored() const {
        return ::GameData::FromJson(PlayerPrefs::GetString(DataManager::KEY_DATA)).data;
    }

    /// Taps the named button as a finger would and lets the press and its animations play out.
    void Press(const std::string& name) {
        ASSERT_TRUE(InputInjector::Get().PressButton(name)) << name;
        game.RunFrames(4);
    }
    int Clicks() const { return AudioSystem::Get()->CountPlayed("Fx_Click"); }
    int ButtonClicks(const std::string& buttonName) const {
        int n = 0;
        for (const auto& e : services.analytics->events())
            n += e.name == "Button_Click" && e.Param("Button_Name") == buttonName ? 1 : 0;
        return n;
    }
};

/// A panel standing in for the shop: switched off until opened.
class StubShop : public PanelBase {};
