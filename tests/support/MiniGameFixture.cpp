// The shared mini-game test fixture.
#include "tests/support/MiniGameFixture.h"

#include "ads/AdsManager.h"
#include "core/GameConfig.h"
#include "core/SceneKit.h"
#include "core/result/ResultKit.h"
#include "core/result/UIButtonRevive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/Reachability.h"
#include "platform/ads/ScriptedMediationAds.h"

#include <string>

// Brings up a mini-game the way a test plays it: live services first, then optional scripted
// advertisements, then the game's scene and the result scene. The constructor loads no level;
// `LoadLevel` does that, and `StartPlay` then presses the start button. The waiting helpers poll
// the game's state between frames through `HeadlessEngine::RunUntil`, so one that runs out of time
// fails the test and still returns.
MiniGameFixture::MiniGameFixture(int buildIndex, void (*registerGame)(Engine&), MiniGameOptions options)
    : game(HeadlessOptions{.seed = options.seed, .drawnHz = static_cast<double>(options.hz)}),
      buildIndex_(buildIndex) {
    // `game` and then `services` are already built here, in the order the header declares them;
    // installing the services needs an existing engine.
    StartLiveOps();
    if (options.ads) {
        sdk = AdServices::InstallMediation(std::make_unique<ScriptedMediationAds>());
        AdServices::InstallReachability(std::make_unique<SettableReachability>());
        sdk->rewardedScript.showAnswer = ScriptedMediationAds::ShowAnswer::Complete;
        AdsManager::SetIsCanShowInterAds(true);
        AdsManager* ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
        game.RunFrames(1);
        ads->Init();
        game.RunUntil([&] { return sdk->IsInitialized(); }, 2, "the mediation SDK to start");
        game.RunFor(1.0);  // the first rewarded advertisement loads
    }
    registerGame(game.engine());
    game.engine().RegisterScene(SceneKit::kResultScene, "Result", ResultKit::BuildResultScene);
    SceneKit::EnsurePersistentManagers();
    GameConfig::I()->SetGameSceneIDs({buildIndex});
    if (options.autopilot) autopilot_ = AutopilotRegistry::AttachToEveryScene(*options.autopilot);
}

void MiniGameFixture::RunLogicFrames(int64_t count) {
    // The target is set in logic frames while the loop steps drawn ones: at 120 drawn frames a
    // second, 10 logic frames take about 20 passes.
    const int64_t end = Time::frameCount + count;
    while (Time::frameCount < end)
        game.RunFrames(1);
}

void MiniGameFixture::LoadLevel() {
    auto op = SceneManager::LoadSceneAsync(buildIndex_);
    game.RunUntil([&] { return op->isDone; }, 5, "the level to load");
    RunLogicFrames(2);
    // The old level's hook is dropped and the count cleared, so loading again starts from 0.
    // Losses raised during the two frames above are not counted.
    lossCount_.Disconnect();
    losses_ = 0;
    if (GameMaster* gm = master()) lossCount_ = gm->OnGameOver.Connect([this] { ++losses_; });
}

void MiniGameFixture::StartPlay(const std::function<bool()>& started, const char* what) {
    game.RunUntil([] { return Autopilot::IsShown("ButtonStart"); }, 5, "the start button");
    InputInjector::Get().PressButton("ButtonStart");
    game.RunUntil(started, 8, what);
}

bool MiniGameFixture::Press(std::string_view objectName) {
    const bool found = InputInjector::Get().PressButton(std::string(objectName));
    // These frames run even when the button was not found, so a failed press also moves the game
    // on.
    RunLogicFrames(3);
    return found;
}

bool MiniGameFixture::ReviveShown() const {
    return UIButtonRevive::I() && UIButtonRevive::I()->isShowing();
}

void MiniGameFixture::RunUntilReviveOffer(double limitSeconds) {
    game.RunUntil([this] { return ReviveShown(); }, limitSeconds, "the revive offer");
}

void MiniGameFixture::GrantRevive() {
    UIButtonRevive* offer = UIButtonRevive::I();
    // `ASSERT_NE` returns from this function on failure, so the null offer is not touched below.
    ASSERT_NE(offer, nullptr) << "no revive offer in the scene";
    // The handlers run while the offer is still showing; hiding comes after them.
    offer->OnRevive.Invoke();
    offer->Hide();
}

TypeStateGame MiniGameFixture::RunUntilLevelEnds(double limitSeconds) {
    game.RunUntil(
        [&] {
            // Without a `GameMaster` the state reads as `None`, which keeps the wait going.
            const TypeStateGame s = master() ? master()->TypeStateGame : TypeStateGame::None;
            return s == TypeStateGame::GameWin || s == TypeStateGame::GameOver;
        },
        limitSeconds, "the level to end");
    // Read afresh rather than kept from the wait: after a timeout this is the state at that
    // moment, which need not be a win or a loss.
    return master() ? master()->TypeStateGame : TypeStateGame::None;
}

void MiniGameFixture::RunUntilResultScreen(double limitSeconds) {
    game.RunUntil([&] { return activeScene() == SceneKit::kResultScene; }, limitSeconds, "the result screen");
}

int MiniGameFixture::activeScene() const {
    Scene* s = SceneManager::GetActiveScene();
    // With no active scene the answer is -1 instead of a build index.
    return s ? s->buildIndex() : -1;
}
