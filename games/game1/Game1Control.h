// The doll game's controller: the level's start, win, loss and reload in the game flow.
#pragma once

#include "games/common/MiniGameControl.h"

#include <string>

namespace Game1 {

class Game1Control : public MiniGameControl {
public:
    static Game1Control* I();
    std::string GetGameName() override { return "1_RedGreenLight"; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnInit() override {}
    void OnActive() override;
    void OnGameWin() override;
    void OnGameOver() override;
    void OnReloadGame() override;
};

}  // namespace Game1
