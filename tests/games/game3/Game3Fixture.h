// A headless candy-game level: the shared mini-game fixture with this game's helpers to choose a case, hold
// and lift a finger, and read what the player would see.
#pragma once

#include "games/game3/Dalgona.h"
#include "games/game3/Game3Control.h"
#include "games/game3/NeedleControl.h"
#include "games/game3/PanelInGame.h"
#include "tests/support/MiniGameFixture.h"

#include <optional>
#include <string>

struct Game3Options {
    uint64_t seed = 7;
    /// Puts an autopilot into every scene, as `--autoplay` does.
    std::optional<AutopilotMode> autopilot;
    /// Draws only the shape of that name (the others are dropped from the definition).
    std::string onlyShape;
    /// Scripted advertisements that grant every reward (for the boosters).
    bool ads = false;
    /// Drawn frames a second of the headless run.
    int hz = 60;
};

class Game3Fixture : public MiniGameFixture {
public:
    explicit Game3Fixture(Game3Options options = {});

    /// Taps the start button and runs until the hint over the cases shows.
    void StartPlay();
    /// Taps the case of that index and runs until the needle waits beside it.
    void ChooseCase(int index = 0);
    /// Start, a case, and the needle waiting for its first touch.
    void ToNeedle(int caseIndex = 0);
    /// A finger down on the candy view (clear of every button), or up again.
    void Press();
    void Lift();
    /// The finger down or up from the next frame on, without running a frame (for use inside a wait).
    void Hold(bool down);
    /// Holds for `seconds`, then lifts and waits `pause` seconds, `times` times.
    void Carve(double seconds, double pause, int times = 1);

    Game3::Game3Control* control() const { return Game3::Game3Control::I(); }
    Game3::NeedleControl* needle() const { return control() ? control()->GetNeedleControl() : nullptr; }
    Game3::Dalgona* shape() const { return needle() ? needle()->dalgona() : nullptr; }
    Game3::PanelInGame* panel() const { return control() ? control()->MyPanelInGame() : nullptr; }
    /// The countdown's text, as shown.
    std::string clock() const;
    bool warningShown() const;
};
