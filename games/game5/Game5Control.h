// The rope game's controller: the clock, and the level's start, win, loss, revive and end sequences.
#pragma once

#include "games/common/LevelClock.h"
#include "games/common/MiniGameControl.h"
#include "games/common/SceneInstance.h"

#include <string>
#include <vector>

class GameObject;

namespace Game5 {

class CameraControl;
class Game5Character;
class PanelInGame;
class PlayerControl;

class Game5Control : public SceneSingleton<Game5Control, MiniGameControl> {
public:
    PlayerControl* _playerControl = nullptr;
    /// The intact rope, and the broken one shown at the end.
    GameObject* _mainRope = nullptr;
    GameObject* _breakRope = nullptr;
    /// Seconds on the clock.
    float _totalTime = 45;
    std::vector<Game5Character*> _playerTeams;
    std::vector<Game5Character*> _enemyTeams;
    /// Seconds played and left; a revive does not reset it.
    LevelClock _clock;
    Game5::PanelInGame* MyPanelInGame = nullptr;
    CameraControl* _cameraControl = nullptr;

    /// Seconds of play a revive gives when the clock had run out.
    float _reviveExtraSeconds = 10;
    /// Seconds from the end to the rope breaking, and from the break to the result screen.
    float _winBreakDelay = 0.15f;
    float _loseBreakDelay = 0.5f;
    float _resultDelay = 1.5f;
    float _cameraMoveSeconds = 0.5f;

    bool IsStopTimer() const { return _clock.stopped(); }
    void StopTimer() { _clock.Stop(); }
    /// Seconds left on the clock (zero or below once it ran out and nothing restarted it).
    float remaining() const { return _clock.remaining(); }

    std::string GetGameName() override { return "5_TugOfWar"; }
    /// The clock runs again from where it stopped (10 s more if it had run out), then the base revive.
    void Revive() override;

protected:
    void Update() override;
    void OnInit() override;
    void OnActive() override;
    /// The music stops, then the end sequence.
    void OnGameWin() override;
    void OnGameOver() override;

private:
    bool _activated = false;
    Routine IE_GameWin() override;
    Routine IE_GameOver() override;
    void BreakRope();
};

}  // namespace Game5
