// The doll game's controller: the level's start, win, loss and reload in the game flow.
#pragma once

#include "games/common/MiniGameControl.h"
#include "games/common/SceneInstance.h"

#include <string>

namespace Game1 {

class Game1Control : public SceneSingleton<Game1Control, MiniGameControl> {
public:
    std::string GetGameName() override { return "1_RedGreenLight"; }

protected:
    void OnInit() override {}
    void OnActive() override;
    void OnGameWin() override;
    void OnGameOver() override;
    void OnReloadGame() override;
};

}  // namespace Game1
