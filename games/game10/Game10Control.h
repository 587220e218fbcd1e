// The plank game's controller: starts the walker, and the win and loss sequences up to the result.
#pragma once

#include "games/common/MiniGameControl.h"
#include "games/common/SceneInstance.h"

#include <string>

namespace Game10 {

class CameraControl;
class PanelInGame;
class PlayerControl;

class Game10Control : public SceneSingleton<Game10Control, MiniGameControl> {
public:
    PlayerControl* _playerControl = nullptr;
    CameraControl* _cameraControl = nullptr;
    Game10::PanelInGame* MyPanelInGame = nullptr;
    /// Seconds of the win zoom and look, and the height above the walker looked at.
    float _winZoomSeconds = 0.5f;
    float _winLookHeight = 0.5f;
    /// Seconds from the end to the result screen.
    float _resultDelay = 1.5f;

    std::string GetGameName() override { return "10_Balance"; }

protected:
    void OnInit() override;
    void OnActive() override;

private:
    Routine IE_GameWin() override;
    Routine IE_GameOver() override;
    bool _activated = false;
};

}  // namespace Game10
