// The rope-game test fixture.
#include "tests/games/game5/Game5Fixture.h"

#include "ads/AdsManager.h"
#include "core/GameConfig.h"
#include "core/SceneKit.h"
#include "core/result/ResultKit.h"
#include "core/result/UIButtonRevive.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "games/game5/Game5Scene.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/Reachability.h"
#include "platform/ads/ScriptedMediationAds.h"

namespace {
// Finger id shared by the fixture's scene taps. A test that needs a second finger, such as the one
// on the start button, uses another id.
constexpr int kFinger = 5;
}

// Members initialise in declaration order, so the engine exists and the scripted services are
// installed before this body runs StartLiveOps.
Game5Fixture::Game5Fixture(Game5Options options) : game(HeadlessOptions{.seed = options.seed}) {
    StartLiveOps();
    // The scripted SDK and reachability go in before AdsManager is created and Init is called; the
    // wait that follows ends only once that SDK reports itself initialised.
    if (options.ads) {
        sdk = AdServices::InstallMediation(std::make_unique<ScriptedMediationAds>());
        AdServices::InstallReachability(std::make_unique<SettableReachability>());
        sdk->rewardedScript.showAnswer = ScriptedMediationAds::ShowAnswer::Complete;
        AdsManager::SetIsCanShowInterAds(true);
        AdsManager* ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
        game.RunFrames(1);
        ads->Init();
        game.RunUntil([&] { return sdk->IsInitialized(); }, 2, "the mediation SDK to start");
        game.RunFor(1.0);  // the first rewarded load fills
    }
    Game5::Register(game.engine());
    game.engine().RegisterScene(SceneKit::kResultScene, "Result", ResultKit::BuildResultScene);
    SceneKit::EnsurePersistentManagers();
    GameConfig::I()->SetGameSceneIDs({Game5::kBuildIndex});
    // The connection is the last member declared, so it is destroyed before the services and the
    // engine.
    if (options.autopilot) autopilot_ = AutopilotRegistry::AttachToEveryScene(*options.autopilot);
}

void Game5Fixture::LoadLevel() {
    auto op = SceneManager::LoadSceneAsync(Game5::kBuildIndex);
    game.RunUntil([&] { return op->isDone; }, 5, "the level to load");
    game.RunFrames(2);
}

void Game5Fixture::StartPlay() {
    game.RunUntil([] { return Autopilot::IsShown("ButtonStart"); }, 5, "the start button");
    InputInjector::Get().PressButton("ButtonStart");
    // player() may still be null here, so it is tested before its flag.
    game.RunUntil([&] { return player() && player()->_isActive; }, 5, "play to start");
}

void Game5Fixture::Tap() {
    InputInjector::Get().Tap(
        {0.5f * static_cast<float>(Screen::width), 0.5f * static_cast<float>(Screen::height)}, kFinger);
}

// perSecond must be above 0, since the gap is its inverse. At 4 a second for 2 seconds the gap is
// 0.25, giving 8 taps at 0, 0.25 and so on up to 1.75, and the run ends a full gap after the last
// one.
void Game5Fixture::TapFor(double seconds, double perSecond) {
    const double gap = 1.0 / perSecond;
    for (double t = 0; t < seconds; t += gap) {
        Tap();
        game.RunFor(gap);
    }
}

void Game5Fixture::RunUntilReviveOffer(double limitSeconds) {
    game.RunUntil([] { return UIButtonRevive::I() && UIButtonRevive::I()->isShowing(); }, limitSeconds,
                  "the revive offer");
}

// The singleton is used unchecked, so call this only once the offer exists, normally after
// RunUntilReviveOffer.
void Game5Fixture::GrantRevive() {
    // As a granted reward does: the revive handlers, then the offer closes.
    UIButtonRevive::I()->OnRevive.Invoke();
    UIButtonRevive::I()->Hide();
}

// The three frames run even when the button was not found, so time moves on in both cases.
bool Game5Fixture::Press(const std::string& name) {
    const bool found = InputInjector::Get().PressButton(name);
    game.RunFrames(3);
    return found;
}

// Only z changes; x and y are read back and kept. Needs a loaded level, as player() is not
// checked.
void Game5Fixture::SetRopeZ(float z) {
    Transform* rope = player()->_ropeModel;
    Vector3 p = rope->position();
    p.z = z;
    rope->SetPosition(p);
}

// Gives -1 when no scene is active, so comparing with a real build index simply fails.
int Game5Fixture::activeScene() const {
    Scene* s = SceneManager::GetActiveScene();
    return s ? s->buildIndex() : -1;
}
