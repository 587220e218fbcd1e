// A headless glass-bridge level: the shared mini-game fixture with this game's stage counter, authored
// layouts, and helpers to tap panes as a finger would and read what the player would see.
#pragma once

#include "games/game2/AIPlayerController.h"
#include "games/game2/Bridge.h"
#include "games/game2/Game2Control.h"
#include "games/game2/Game2Def.h"
#include "games/game2/PanelInGame.h"
#include "games/game2/PlayerControl.h"
#include "tests/support/MiniGameFixture.h"

#include <optional>
#include <vector>

struct Game2Options {
    uint64_t seed = 7;
    /// The stored stage counter; absent leaves it unset (layout 0).
    std::optional<int> stage;
    /// Puts an autopilot into every scene, as `--autoplay` does.
    std::optional<AutopilotMode> autopilot;
    /// Replaces the authored layouts (short bridges and clocks keep rule tests small).
    std::vector<Game2::LayoutDef> layouts;
    /// Without contestants nobody but the test breaks a pane.
    bool contestants = true;
    /// Scripted advertisements, every rewarded one granted (boosters, revive).
    bool ads = false;
    /// Drawn frames a second of the headless run.
    int hz = 60;
};

class Game2Fixture : public MiniGameFixture {
public:
    explicit Game2Fixture(Game2Options options = {});

    /// Taps the start button and runs until play has begun (the preview runs).
    void StartPlay();
    /// Runs until the preview is over and row 0 is lit.
    void RunUntilCrossing();
    /// A finger tap on the centre of the pane, where the screen shows it.
    void TapPane(const Game2::StepObject* pane);
    Game2::StepObject* SafePane(int row) const;
    /// The first pane of the row that is not the safe one.
    Game2::StepObject* WrongPane(int row) const;
    /// Taps the pane and runs until the jump is over (landed, fallen or cancelled).
    void JumpOnto(const Game2::StepObject* pane);

    Game2::Game2Control* control() const { return Game2::Game2Control::I(); }
    Game2::PlayerControl* player() const { return Game2::PlayerControl::I(); }
    Game2::AIPlayerController* contestants() const { return Game2::AIPlayerController::I(); }
    Game2::GameLevel* level() const { return control() ? control()->gameLevel() : nullptr; }
    /// Every pane of the chosen layout.
    std::vector<Game2::StepObject*> Panes() const;
};
