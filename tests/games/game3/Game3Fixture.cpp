// The candy-game test fixture.
#include "tests/games/game3/Game3Fixture.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Text.h"
#include "games/game3/DalgonaCase.h"
#include "games/game3/Game3Def.h"
#include "games/game3/Game3Scene.h"

#include <algorithm>

using namespace Game3;

namespace {
/// Where the test's finger goes down: the middle of the candy view, clear of the buttons (pixels).
Vector2 HoldPoint() {
    // The point is a fraction of the screen, so it keeps its place in the view at any resolution.
    return {0.5f * static_cast<float>(Screen::width), 0.36f * static_cast<float>(Screen::height)};
}
}  // namespace

Game3Fixture::Game3Fixture(Game3Options options)
    : MiniGameFixture(
          Game3::kBuildIndex, Game3::Register,
          {.seed = options.seed, .autopilot = options.autopilot, .ads = options.ads, .hz = options.hz}) {
    // The list is cut down here, before a level is loaded, so the level can draw only from what
    // remains. A misspelt name leaves it empty and fails the check below.
    if (!options.onlyShape.empty()) {
        auto& shapes = Game3Def::Current().shapes;
        std::erase_if(shapes, [&](const ShapeDef& s) { return s.name != options.onlyShape; });
        EXPECT_EQ(shapes.size(), 1u) << "no shape " << options.onlyShape;
    }
}

void Game3Fixture::StartPlay() {
    MiniGameFixture::StartPlay(
        [&] {
            // The hint is looked up again on each check, because it may not exist or be active
            // yet.
            GameObject* tut = GameObject::Find("TutChooseCase");
            return tut && tut->activeInHierarchy();
        },
        "the hint over the cases");
    // The camera's last half-second turn toward the cases.
    game.RunFor(0.6);
}

void Game3Fixture::ChooseCase(int index) {
    std::vector<DalgonaCase*> cases = FindObjectsOfType<DalgonaCase>();
    // The order in which objects are found is not a stable index, so the cases are sorted by name.
    // Names compare as text, so one ending in 10 would come before one ending in 2.
    std::sort(cases.begin(), cases.end(),
              [](DalgonaCase* a, DalgonaCase* b) { return a->gameObject()->name < b->gameObject()->name; });
    // A negative index becomes a huge value in the cast and fails here too. The failure leaves
    // only this method; the caller carries on.
    ASSERT_LT(static_cast<size_t>(index), cases.size());
    const Vector3 p =
        Camera::main()->WorldToScreenPoint(cases[static_cast<size_t>(index)]->transform()->position());
    InputInjector::Get().Tap({p.x, p.y});
    game.RunUntil([&] { return needle() && needle()->isWaitToActive(); }, 5, "the needle to come");
}

void Game3Fixture::ToNeedle(int caseIndex) {
    LoadLevel();
    StartPlay();
    ChooseCase(caseIndex);
}

// One logic frame runs before returning, so the game has seen the finger by then.
void Game3Fixture::Press() {
    InputInjector::Get().PointerDown(HoldPoint());
    RunLogicFrames(1);
}

void Game3Fixture::Lift() {
    InputInjector::Get().PointerUp(HoldPoint());
    RunLogicFrames(1);
}

void Game3Fixture::Hold(bool down) {
    InputInjector& input = InputInjector::Get();
    // A repeated request does nothing, so a wait's condition may call this on every check without
    // sending a second press or lift.
    if (down == input.IsHeld(0)) return;
    if (down)
        input.PointerDown(HoldPoint());
    else
        input.PointerUp(HoldPoint());
}

void Game3Fixture::Carve(double seconds, double pause, int times) {
    for (int i = 0; i < times; ++i) {
        Press();
        game.RunFor(seconds);
        Lift();
        game.RunFor(pause);
    }
}

std::string Game3Fixture::clock() const {
    Game3::PanelInGame* p = panel();
    return p && p->_tmpCountDown ? p->_tmpCountDown->text : "";
}

bool Game3Fixture::warningShown() const {
    Game3::PanelInGame* p = panel();
    // A warning under an inactive parent counts as not shown.
    return p && p->_warningObject && p->_warningObject->activeInHierarchy();
}
