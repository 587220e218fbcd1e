// The hide-and-seek test fixture.
#include "tests/games/game14/Game14Fixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Joystick.h"
#include "games/game14/Game14Scene.h"

#include <gtest/gtest.h>

using namespace Game14;

// Builds a hide-and-seek level on a small yard and gives tests the means to steer, place and find
// its characters. The yard goes into the shared current definition during construction, so changes
// to def() belong between that and loading. Character lists are read from the live scene on each
// call, and the wait for seeking polls them.
Game14Fixture::Game14Fixture(Game14Options options)
    : MiniGameFixture(kBuildIndex, Register,
                      {.seed = options.seed, .autopilot = options.autopilot, .ads = options.ads, .hz = options.hz}) {
    if (!options.shippedYard) def() = TestYard();
}

Game14Def Game14Fixture::TestYard() {
    // Fields not overwritten below keep their loaded values.
    Game14Def d = Game14Def::Load();
    d.seekers = {SeekerDef{}};
    d.hiders.clear();
    d.playerStart = {-14, 0, -14};
    d.yard.obstacles = {ObstacleDef{{0, 0, 4}, {4, 1.6f, 1}}};
    return d;
}

void Game14Fixture::StartPlay() {
    MiniGameFixture::StartPlay([&] { return control() && control()->IsPlay; }, "the round to start");
}

void Game14Fixture::RunUntilSeeking(double limitSeconds) {
    game.RunUntil(
        [&] {
            // One seeker still counting, or not yet in action, keeps the wait going; with no
            // seekers it ends at once.
            for (PlayerAIController* s : seekers())
                if (s->counting() || !s->IsAction) return false;
            return true;
        },
        limitSeconds, "the seekers to finish counting");
}

void Game14Fixture::Hold(Vector2 axes) {
    Joystick* stick = FindObjectOfType<Joystick>();
    ASSERT_NE(stick, nullptr) << "no joystick on screen";
    InputInjector::Get().HoldJoystick(*stick, axes);
}

void Game14Fixture::Release() {
    InputInjector::Get().Release();
}

void Game14Fixture::Place(CharacterController* c, const Vector3& position) {
    // An active agent is warped along with the character so that the two agree on the position; a
    // missing or disabled one is skipped, and the transform is set either way.
    if (auto* agent = c->GetComponent<NavMeshAgent>(); agent && agent->isActiveAndEnabled())
        agent->Warp(position);
    c->transform()->SetPosition(position);
}

PanelInGame* Game14Fixture::panel() const {
    // Through the controller: the panel is switched off while the play HUD is away.
    return control() ? dynamic_cast<PanelInGame*>(control()->PanelInGame) : nullptr;
}

std::vector<PlayerAIController*> Game14Fixture::seekers() const {
    std::vector<PlayerAIController*> out;
    // IsBot splits the AI characters: those with it set are seekers, the rest are returned by
    // hiders(), so none is in both lists.
    for (PlayerAIController* c : FindObjectsOfType<PlayerAIController>())
        if (c->IsBot) out.push_back(c);
    return out;
}

std::vector<PlayerAIController*> Game14Fixture::hiders() const {
    std::vector<PlayerAIController*> out;
    for (PlayerAIController* c : FindObjectsOfType<PlayerAIController>())
        if (!c->IsBot) out.push_back(c);
    return out;
}
