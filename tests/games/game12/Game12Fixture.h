// A headless escape level: the shared mini-game fixture with a small compound of the test's own, and
// helpers to steer, to place members and guards, and to find them.
#pragma once

#include "games/game12/EnemyStateMachine.h"
#include "games/game12/Game12Controller.h"
#include "games/game12/Game12Def.h"
#include "games/game12/Members.h"
#include "games/game12/PlayerController.h"
#include "tests/support/MiniGameFixture.h"

#include <optional>
#include <vector>

struct Game12Options {
    uint64_t seed = 7;
    std::optional<AutopilotMode> autopilot;
    bool ads = false;
    int hz = 60;
    /// The shipped compound instead of the test one.
    bool shipped = false;
};

class Game12Fixture : public MiniGameFixture {
public:
    explicit Game12Fixture(Game12Options options = {});

    /// The test compound: the player at (0, 0, 2), no staff, no guards, no hazards unless the test adds
    /// them, the van far north.
    static Game12::Game12Def TestCompound();
    /// An idle guard that stands for good at `position` facing `yaw`.
    static Game12::GuardDef StandingGuard(const Vector3& position, float yaw);
    Game12::Game12Def& def() { return Game12::Game12Def::Current(); }

    void StartPlay();
    void Hold(Vector2 axes);
    void Release();
    static void Place(Component* c, const Vector3& position);

    Game12::PlayerController* player() const { return Game12::PlayerController::I(); }
    Game12::Game12Controller* control() const { return Game12::Game12Controller::I(); }
    Game12::StaffManager* manager() const { return Game12::StaffManager::I(); }
    std::vector<Game12::Staff*> staffs() const;
    std::vector<Game12::EnemyStateMachine*> guards() const;
};
