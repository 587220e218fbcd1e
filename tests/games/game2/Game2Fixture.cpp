// The glass-bridge test fixture.
#include "tests/games/game2/Game2Fixture.h"

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/storage/PlayerPrefs.h"
#include "games/game2/Game2Scene.h"

using namespace Game2;

// Sets up glass-bridge levels and plays them by tapping panes on the screen. The constructor
// stores the stage and changes the current definition, so it has to run before the level is
// loaded. A test then starts play, waits for a lit row, picks its safe or wrong pane and jumps
// onto it.
Game2Fixture::Game2Fixture(Game2Options options)
    : MiniGameFixture(
          Game2::kBuildIndex, Game2::Register,
          {.seed = options.seed, .autopilot = options.autopilot, .ads = options.ads, .hz = options.hz}) {
    if (options.stage) PlayerPrefs::SetInt("LEVEL_GAME_2", *options.stage);
    Game2Def& def = Game2Def::Current();
    if (!options.layouts.empty()) def.layouts = options.layouts;
    if (!options.contestants) def.contestants.spots.clear();
}

void Game2Fixture::StartPlay() {
    MiniGameFixture::StartPlay([&] { return master() && master()->TypeStateGame == TypeStateGame::Playing; });
}

void Game2Fixture::RunUntilCrossing() {
    game.RunUntil(
        [&] {
            const Step* row = level() ? level()->StepAt(control()->currentStep()) : nullptr;
            // A lit row alone is not enough; the countdown must be running too.
            return row && row->IsCanJump() && control()->isCountingDown();
        },
        30, "a row to light up");
}

void Game2Fixture::TapPane(const StepObject* pane) {
    ASSERT_NE(pane, nullptr);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const Vector3 s = cam->WorldToScreenPoint(pane->transform()->position());
    // z is the depth in front of the camera; a pane behind it has no screen point that a tap could
    // use.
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
    for (StepObject* pane : s->_stepObjects)
        if (!pane->IsTrueMove()) return pane;
    return nullptr;
}

void Game2Fixture::JumpOnto(const StepObject* pane) {
    const int before = player()->jumpStepCount();
    TapPane(pane);
    // The count is read before the tap and must rise first. Waiting only for the jump to end would
    // succeed at once, before it had begun.
    game.RunUntil([&] { return player()->jumpStepCount() > before; }, 1, "the jump to start");
    game.RunUntil([&] { return !player()->isJumping(); }, 3, "the jump to end");
}

std::vector<StepObject*> Game2Fixture::Panes() const {
    std::vector<StepObject*> out;
    if (!level()) return out;
    for (Step* row : level()->_allSteps)
        for (StepObject* pane : row->_stepObjects)
            out.push_back(pane);
    return out;
}
