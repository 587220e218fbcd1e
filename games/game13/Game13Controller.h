// The crowd runner in the game flow: its start, the win with members left and the loss of the last one.
#pragma once

#include "games/common/MiniGameControl.h"
#include "games/common/SceneInstance.h"
#include "ui/PanelBase.h"

#include <string>

namespace Game13 {

/// The play screen: the stick and the in-game booster.
class PanelInGame : public PanelBase {};

class Game13Controller : public SceneSingleton<Game13Controller, MiniGameControl> {
public:
    /// The end sequence has begun.
    bool IsEndGame = false;
    /// The final fight has begun.
    bool IsInLastFight = false;
    /// The camera whose win effect shows at the win.
    Component* _camera = nullptr;
    /// Seconds of game time from the end to the result screen.
    float _winResultDelay = 3;
    float _loseResultDelay = 1.5f;

    std::string GetGameName() override { return "13_Runaway"; }
    Game13::PanelInGame* MyPanelInGame() const { return dynamic_cast<Game13::PanelInGame*>(PanelInGame); }

protected:
    void OnInit() override;
    void OnActive() override;

private:
    Routine IE_GameWin() override;
    Routine IE_GameOver() override;
    bool _activated = false;
};

}  // namespace Game13
