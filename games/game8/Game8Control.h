// The shape-row game's controller: the level entry, the per-step clock, and the start, win, loss and revive.
#pragma once

#include "games/common/MiniGameControl.h"
#include "games/common/SceneInstance.h"
#include "games/game8/Game8Def.h"

#include <string>
#include <vector>

namespace Game8 {

class BoardControl;
class CameraControl;
class PanelInGame;
class PlayerControl;

class Game8Control : public SceneSingleton<Game8Control, MiniGameControl> {
public:
    /// Seconds the pre-game booster adds to the step time when play starts.
    float TimeBooster = 0;
    std::vector<LevelDef> _allGameLevels;
    PlayerControl* _playerControl = nullptr;
    BoardControl* _boardControl = nullptr;
    CameraControl* _cameraControl = nullptr;
    Game8::PanelInGame* MyPanelInGame = nullptr;
    /// The chosen level entry; its time grows with the boosters.
    LevelDef _gameLevel;
    /// Seconds since the last safe landing while the step clock runs.
    float _timePlay = 0;
    bool _isStartCountDown = false;

    /// Seconds of the camera's move to its start pose.
    float _cameraStartSeconds = 0.5f;

    std::string GetGameName() override { return "8_Matrix"; }
    /// The revived player stands one row further on (or at the end), the next row shows, the step clock
    /// restarts.
    void Revive() override;
    /// Starts (or stops) the step clock from zero.
    void SetCountDown(bool b);
    /// Seconds more on every step from now on.
    void AddMoreTime(float value);
    /// Seconds left on this step.
    float remaining() const { return _gameLevel.time - _timePlay; }
    /// Index of the chosen level entry.
    int levelIndex() const { return _levelIndex; }

    static constexpr const char* kStageKey = "LEVEL_GAME_8";

protected:
    void Update() override;
    void OnInit() override;
    void OnActive() override;
    void OnGameWin() override;

private:
    void ShowTime(float seconds);
    Routine IE_GameWin() override;
    Routine IE_GameOver() override;
    bool _activated = false;
    int _levelIndex = 0;
};

}  // namespace Game8
