// The doll-game test fixture.
#include "tests/games/game1/Game1Fixture.h"

#include "core/GameConfig.h"
#include "core/SceneKit.h"
#include "core/result/ResultKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputInjector.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Joystick.h"
#include "games/game1/Game1Scene.h"

// Prepares everything the level reads when it loads: registered scenes, persistent managers, the
// game list and saved progress. The body only registers and stores; a test then calls LoadLevel,
// StartPlay and the stick helpers in that order. An autopilot is attached before the first load,
// so the level's scene gets one too.
Game1Fixture::Game1Fixture(Game1Options options) : game(HeadlessOptions{.seed = options.seed}) {
    StartLiveOps();
    Game1::Register(game.engine());
    game.engine().RegisterScene(SceneKit::kResultScene, "Result", ResultKit::BuildResultScene);
    SceneKit::EnsurePersistentManagers();
    GameConfig::I()->SetGameSceneIDs({Game1::kBuildIndex});
    PlayerPrefs::SetInt("WIN_GAME_1", options.wonBefore ? 1 : 0);
    // Left unset, the key is not written at all, which differs from storing zero.
    if (options.countPlay) PlayerPrefs::SetInt("Count_Play", *options.countPlay);
    if (options.autopilot) autopilot_ = AutopilotRegistry::AttachToEveryScene(*options.autopilot);
}

void Game1Fixture::LoadLevel() {
    auto op = SceneManager::LoadSceneAsync(Game1::kBuildIndex);
    game.RunUntil([&] { return op->isDone; }, 5, "the level to load");
    game.RunFrames(2);
}

void Game1Fixture::StartPlay() {
    game.RunUntil([] { return Autopilot::IsShown("ButtonStart"); }, 5, "the start button");
    InputInjector::Get().PressButton("ButtonStart");
    // The player may not exist yet, so it is tested before its flag.
    game.RunUntil([&] { return player() && player()->IsGameRun; }, 5, "play to start");
}

void Game1Fixture::Hold(Vector2 axes) {
    Joystick* stick = FindObjectOfType<Joystick>();
    // A failed assertion leaves only this helper; the calling test goes on with no stick held.
    ASSERT_NE(stick, nullptr) << "no joystick on screen";
    InputInjector::Get().HoldJoystick(*stick, axes);
}

void Game1Fixture::Release() {
    InputInjector::Get().Release();
}

void Game1Fixture::RunUntilArmed(double limitSeconds) {
    // Waits for the deadly part of the red light, which starts later than the red light itself.
    game.RunUntil([&] { return doll()->isStartCountDie; }, limitSeconds, "the red light to be armed");
}

void Game1Fixture::RunUntilRed(double limitSeconds) {
    game.RunUntil([&] { return doll()->animcor; }, limitSeconds, "a red light");
}

Game1::enemCtr* Game1Fixture::doll() const {
    return FindObjectOfType<Game1::enemCtr>();
}

int Game1Fixture::activeScene() const {
    Scene* s = SceneManager::GetActiveScene();
    // Without an active scene the answer is -1.
    return s ? s->buildIndex() : -1;
}
