// A headless hide-and-seek level: the shared mini-game fixture with a small yard of the test's own, and
// helpers to steer, to place characters and to wait for the seeking.
#pragma once

#include "games/game14/Game14Def.h"
#include "games/game14/GameController.h"
#include "games/game14/PanelInGame.h"
#include "games/game14/PlayerAIController.h"
#include "games/game14/PlayerController.h"
#include "tests/support/MiniGameFixture.h"

#include <optional>
#include <vector>

struct Game14Options {
    uint64_t seed = 7;
    std::optional<AutopilotMode> autopilot;
    /// Scripted rewarded advertisements, every one granted (boosters).
    bool ads = false;
    int hz = 60;
    /// The shipped yard instead of the test yard.
    bool shippedYard = false;
};

class Game14Fixture : public MiniGameFixture {
public:
    explicit Game14Fixture(Game14Options options = {});

    /// The test yard: one seeker at the origin facing +z, the player in the far corner, a block at z = 4
    /// between the seeker and the spot at z = 6, no computer hiders unless the test adds them.
    static Game14::Game14Def TestYard();
    /// What the test changes before the level is built (the fixture starts from `TestYard`).
    Game14::Game14Def& def() { return Game14::Game14Def::Current(); }

    /// Taps the start button and runs until the round has started.
    void StartPlay();
    /// Runs until every seeker has finished its count.
    void RunUntilSeeking(double limitSeconds = 30);
    void Hold(Vector2 axes);
    void Release();
    /// Puts the character at `position` (an agent goes with it).
    static void Place(Game14::CharacterController* c, const Vector3& position);

    Game14::PlayerController* player() const { return Game14::PlayerController::I(); }
    Game14::GameController* control() const { return Game14::GameController::I(); }
    Game14::PanelInGame* panel() const;
    std::vector<Game14::PlayerAIController*> seekers() const;
    std::vector<Game14::PlayerAIController*> hiders() const;
};
