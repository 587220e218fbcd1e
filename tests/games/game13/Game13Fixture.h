// A headless crowd-runner level: the shared mini-game fixture with a short road of the test's own, and
// helpers to hold and steer, to reach the crowd and the final fight.
#pragma once

#include "games/game13/Crowd.h"
#include "games/game13/FinalRoad.h"
#include "games/game13/Game13Controller.h"
#include "games/game13/Game13Def.h"
#include "tests/support/MiniGameFixture.h"

#include <optional>

struct Game13Options {
    uint64_t seed = 7;
    std::optional<AutopilotMode> autopilot;
    bool ads = false;
    int hz = 60;
    /// The shipped road instead of the test road.
    bool shippedRoad = false;
};

class Game13Fixture : public MiniGameFixture {
public:
    explicit Game13Fixture(Game13Options options = {});

    /// A straight road from z = -6 to 60 without runners, hazards, pads or guards; the final fight
    /// triggers at z = 40 with `totalEnemy` 3.
    static Game13::Game13Def TestRoad();
    Game13::Game13Def& def() { return Game13::Game13Def::Current(); }

    /// Taps the start button and runs until the crowd steers.
    void StartPlay();
    /// Holds the stick at `axes` (the crowd runs while it is held).
    void Hold(Vector2 axes);
    void Release();

    Game13::PlayerController* player() const { return Game13::PlayerController::I(); }
    Game13::MembersManager* manager() const { return Game13::MembersManager::I(); }
    Game13::FinalRoad* road() const { return Game13::FinalRoad::I(); }
    Game13::Game13Controller* control() const { return Game13::Game13Controller::I(); }
    Game13::Member* startMember() const { return manager()->startMember; }
    int crowd() const { return static_cast<int>(manager()->Members().size()); }
    /// The living defenders of the final fight.
    int defenders() const { return static_cast<int>(road()->AllJanitor().size()); }
};
