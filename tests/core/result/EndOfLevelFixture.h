// Test fixture for the end of a level: game scenes with a test controller, an actor and the revive offer,
// the real result scene, scripted ads answering through the real ad policy, and button presses by name.
#pragma once

#include "ads/AdsManager.h"
#include "core/DataManager.h"
#include "core/GameConfig.h"
#include "core/GameMaster.h"
#include "core/GamePlayControl.h"
#include "core/SceneKit.h"
#include "core/Static.h"
#include "core/result/ResultKit.h"
#include "core/result/ReviveKit.h"
#include "core/result/UIButtonRevive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputInjector.h"
#include "engine/storage/SaveGame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "liveops/EnumRemoteVariable.h"
#include "liveops/RemoteVariableInfo.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/ScriptedMediationAds.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ScriptedServices.h"
#include "ui/UIAllGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

/// What ran, in order, across the scene's revive handlers.
inline std::vector<std::string>& ReviveJournal() {
    static std::vector<std::string> journal;
    return journal;
}

/// The smallest mini-game: counts its calls and freezes nothing.
class TestLevel : public GamePlayControl {
public:
    int inits = 0, actives = 0, wins = 0, overs = 0;
    std::string GetGameName() override { return "99_Test"; }
    void Revive() override {
        ReviveJournal().push_back("controller");
        GamePlayControl::Revive();
    }
    void SetReviveCount(int n) { reviveCount = n; }

protected:
    void OnInit() override { ++inits; }
    void OnActive() override { ++actives; }
    void OnGameWin() override { ++wins; }
    void OnGameOver() override { ++overs; }
    void OnReloadGame() override {}
};

/// An actor with its own revive handler, attached when it first runs (after the controller's).
class TestActor : public Component {
protected:
    void Start() override {
        if (UIButtonRevive* offer = UIButtonRevive::I())
            offer->OnRevive.Connect([] { ReviveJournal().push_back("actor"); });
    }
};

inline void BuildTestLevel(Scene&) {
    SceneKit::AddGameMaster(true);
    GameObject::Create("Controller")->AddComponent<TestLevel>();
    Canvas* canvas = Canvas::Create("GameCanvas");
    ReviveKit::AddReviveOffer(canvas->transform());
    GameObject::Create("Actor")->AddComponent<TestActor>();
}

struct EndOfLevelOptions {
    /// Levels in the list (scenes 2, 3, ...).
    int levels = 3;
    /// Scene changes through the transition layer's cover-and-load sequence. Off, they go straight through
    /// the scene manager: that sequence awaits a temporary holding a lambda with a shared pointer, which
    /// GCC 12 destroys twice, so it corrupts the heap (caught by AddressSanitizer in its own tests too).
    bool transitions = false;
    ScriptedMediationAds::ShowAnswer interstitial = ScriptedMediationAds::ShowAnswer::Complete;
    ScriptedMediationAds::ShowAnswer rewarded = ScriptedMediationAds::ShowAnswer::Complete;
};

class EndOfLevelFixture {
public:
    explicit EndOfLevelFixture(EndOfLevelOptions options = {}) {
        ReviveJournal().clear();
        services = ScriptedServices::Install();
        sdk = AdServices::InstallMediation(std::make_unique<ScriptedMediationAds>());
        AdServices::InstallReachability(std::make_unique<SettableReachability>());
        sdk->interstitialScript.showAnswer = options.interstitial;
        sdk->rewardedScript.showAnswer = options.rewarded;
        AdsManager::SetIsCanShowInterAds(true);
        ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
        SceneKit::EnsurePersistentManagers();
        if (!options.transitions) Object::Destroy(UIAllGame::I()->gameObject());
        game.RunFrames(1);
        ads->Init();
        game.RunUntil([&] { return sdk->IsInitialized(); }, 2, "the mediation SDK to start");
        game.RunFor(1.0);  // the first interstitial and rewarded loads fill

        std::vector<int> ids;
        for (int i = 0; i < options.levels; ++i) {
            ids.push_back(2 + i);
            game.engine().RegisterScene(2 + i, "Level" + std::to_string(i), BuildTestLevel);
        }
        GameConfig::I()->SetGameSceneIDs(ids);
        game.engine().RegisterScene(SceneKit::kResultScene, "Result", ResultKit::BuildResultScene);
    }

    /// Stores `level` and opens its scene; returns once its first frame has run.
    void EnterLevel(int level) {
        DataManager::I()->GameData.Level = level;
        Load(GameConfig::I()->GameSceneIDs()[static_cast<size_t>(level)]);
    }
    /// Opens the result scene as a finished level leaves it, and lets its panel show.
    void EnterResult(TypeGameResult result) {
        Static::TypeGameResult = result;
        Load(SceneKit::kResultScene);
        game.RunFor(0.5);
    }
    void Load(int index) {
        auto op = SceneManager::LoadSceneAsync(index);
        game.RunUntil([&] { return op->isDone; }, 3, "scene " + std::to_string(index));
        game.RunFrames(2);
    }
    int ActiveIndex() const { return SceneManager::GetActiveScene()->buildIndex(); }
    /// Runs until `index` is the active scene and its first frame has run.
    bool WaitForScene(int index, double limit = 3) {
        const bool ok =
            game.RunUntil([&] { return ActiveIndex() == index; }, limit, "scene " + std::to_string(index));
        game.RunFrames(2);
        return ok;
    }

    /// Taps the named button as a finger would, then lets the tap through.
    bool Press(const std::string& name) {
        const bool found = InputInjector::Get().PressButton(name);
        game.RunFrames(3);
        return found;
    }
    /// Two taps in a row on the same button, the second queued before the first lands.
    void DoubleTap(const std::string& name) {
        InputInjector::Get().PressButton(name);
        InputInjector::Get().PressButton(name);
        game.RunFrames(6);
    }
    bool Interactable(const std::string& name) const {
        GameObject* g = GameObject::Find(name);
        Button* b = g ? g->GetComponent<Button>() : nullptr;
        return b && b->IsInteractable();
    }

    int Count(const std::string& name, const std::string& param, const std::string& value) const {
        int n = 0;
        for (const auto& e : services.analytics->events())
            if (e.name == name && e.Param(param) == value) ++n;
        return n;
    }
    int Clicks(const std::string& buttonName) const {
        return Count("Button_Click", "Button_Name", buttonName);
    }
    /// Placements the policy was asked for, in order, e.g. "rewarded_call_show@PanelRevive_Accept".
    int Requests(const std::string& step, const std::string& placement) const {
        return Count(step, "placement", placement);
    }

    static void SetPassLevelWhenLose(bool on) {
        SaveGame::SetBool(std::string(RemoteVariableInfo::kKeyPrefix) +
                              std::string(ToString(EnumRemoteVariable::IsPassLevelWhenLose)),
                          on);
    }

    GameMaster* gm() const { return GameMaster::I(); }
    TestLevel* level() const { return FindObjectOfType<TestLevel>(); }
    UIButtonRevive* offer() const { return UIButtonRevive::I(); }
    int64_t coins() const { return DataManager::I()->GameData.Coin; }

    HeadlessEngine game;
    ScriptedServices services;
    ScriptedMediationAds* sdk = nullptr;
    AdsManager* ads = nullptr;
};
