// The glass-bridge test fixture.
#include "tests/games/game2/Game2Fixture.h"

#include "core/GameConfig.h"
#include "core/SceneKit.h"
#include "core/result/ResultKit.h"
#include "core/result/UIButtonRevive.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/storage/PlayerPrefs.h"
#include "games/game2/Game2Scene.h"

using namespace Game2;

// Sets up the bridge level and then drives it as a player would, by tapping panes on the screen.
// The constructor stores progress and edits the level definition, so options take effect only on a
// later LoadLevel. After that a test starts play, waits for a lit row, picks a pane and jumps onto
// it. The helpers look the level and its managers up when called, so they keep working after a
// reload.
Game2Fixture::Game2Fixture(Game2Options options) : game(HeadlessOptions{.seed = options.seed}) {
    StartLiveOps();
    Game2::Register(game.engine());
    game.engine().RegisterScene(SceneKit::kResultScene, "Result", ResultKit::BuildResultScene);
    SceneKit::EnsurePersistentManagers();
    GameConfig::I()->SetGameSceneIDs({Game2::kBuildIndex});
    if (options.stage) PlayerPrefs::SetInt("LEVEL_GAME_2", *options.stage);
    Game2Def& def = Game2Def::Current();
    // No layouts given means the level's own stay in place, while turning contestants off empties
    // their list of spots.
    if (!options.layouts.empty()) def.layouts = options.layouts;
    if (!options.contestants) def.contestants.spots.clear();
    if (options.autopilot) autopilot_ = AutopilotRegistry::AttachToEveryScene(*options.autopilot);
}

void Game2Fixture::LoadLevel() {
    auto op = SceneManager::LoadSceneAsync(Game2::kBuildIndex);
    game.RunUntil([&] { return op->isDone; }, 5, "the level to load");
    game.RunFrames(2);
    // Drops the old connection and count, then listens to the game master found after this load,
    // so losses from an earlier visit are not carried over.
    lossCount_.Disconnect();
    losses_ = 0;
    if (GameMaster* gm = master()) lossCount_ = gm->OnGameOver.Connect([this] { ++losses_; });
}

void Game2Fixture::StartPlay() {
    game.RunUntil([] { return Autopilot::IsShown("ButtonStart"); }, 5, "the start button");
    InputInjector::Get().PressButton("ButtonStart");
    game.RunUntil([&] { return master() && master()->TypeStateGame == TypeStateGame::Playing; }, 5,
                  "play to start");
}

void Game2Fixture::RunUntilCrossing() {
    game.RunUntil(
        [&] {
            // Three things must hold before a jump makes sense: the row exists, it accepts jumps,
            // and the countdown is running.
            const Step* row = level() ? level()->StepAt(control()->currentStep()) : nullptr;
            return row && row->IsCanJump() && control()->isCountingDown();
        },
        30, "a row to light up");
}

void Game2Fixture::TapPane(const StepObject* pane) {
    ASSERT_NE(pane, nullptr);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const Vector3 s = cam->WorldToScreenPoint(pane->transform()->position());
    // A point behind the camera can still give screen coordinates, and a tap there would hit
    // something else.
    ASSERT_GT(s.z, 0) << pane->gameObject()->name << " is behind the camera";
    InputInjector::Get().Tap({s.x, s.y});
}

StepObject* Game2Fixture::SafePane(int row) const {
    const Step* s = level() ? level()->StepAt(row) : nullptr;
    return s ? s->TrueStepObject() : nullptr;
}

StepObject* Game2Fixture::WrongPane(int row) const {
    const Step* s = level() ? level()->StepAt(row) : nullptr;
    if (!s) return nullptr;
    // Returns the first pane that does not hold; a missing row, or one with no such pane, gives
    // null, which TapPane reports as a failure.
    for (StepObject* pane : s->_stepObjects)
        if (!pane->IsTrueMove()) return pane;
    return nullptr;
}

void Game2Fixture::JumpOnto(const StepObject* pane) {
    // The count is read before the tap and the start is awaited first. Waiting only for the jump
    // to end would succeed at once, as the player is not yet jumping.
    const int before = player()->jumpStepCount();
    TapPane(pane);
    game.RunUntil([&] { return player()->jumpStepCount() > before; }, 1, "the jump to start");
    game.RunUntil([&] { return !player()->isJumping(); }, 3, "the jump to end");
}

void Game2Fixture::AcceptRevive() {
    ASSERT_NE(UIButtonRevive::I(), nullptr);
    // The offer is closed first and the revive raised second, with no button press or reward
    // needed.
    UIButtonRevive::I()->Hide();
    UIButtonRevive::I()->OnRevive.Invoke();
}

bool Game2Fixture::ReviveShown() const {
    return UIButtonRevive::I() && UIButtonRevive::I()->isShowing();
}

int Game2Fixture::activeScene() const {
    Scene* s = SceneManager::GetActiveScene();
    return s ? s->buildIndex() : -1;
}

std::vector<StepObject*> Game2Fixture::Panes() const {
    std::vector<StepObject*> out;
    if (!level()) return out;
    // Panes come out row by row, in the order of the level's own lists.
    for (Step* row : level()->_allSteps)
        for (StepObject* pane : row->_stepObjects)
            out.push_back(pane);
    return out;
}
