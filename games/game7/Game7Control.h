// The smash game's controller: the stage, the clock, the hit count, and the level's end sequences.
#pragma once

#include "games/common/LevelClock.h"
#include "games/common/MiniGameControl.h"
#include "games/common/SceneInstance.h"
#include "games/game7/Game7Def.h"

#include <string>
#include <vector>

class Component;

namespace Game7 {

class Hole;
class PanelInGame;
class PlayerControl;

class Game7Control : public SceneSingleton<Game7Control, MiniGameControl> {
public:
    std::vector<StageDef> _allGameLevels;
    /// In board order: the stage's intervals are given in this order.
    std::vector<Hole*> _allHoles;
    PlayerControl* _playerControl = nullptr;
    /// The stage played, chosen at start-up.
    StageDef _gameLevel;
    int _currentHitSuccess = 0;
    Game7::PanelInGame* MyPanelInGame = nullptr;
    /// The camera whose first child is the win effect.
    Component* _camera = nullptr;
    /// The camera's home and play shots: play starts with the move from one to the other.
    CameraDef _cameraPoses;
    /// Seconds a revive adds to the clock, and from the end of play to the result screen.
    float _reviveExtraSeconds = 10;
    float _resultDelay = 1.5f;

    /// The stored win count names the stage: `_allGameLevels[wins mod count]`.
    static constexpr const char* kStageKey = "LEVEL_GAME_7";

    std::string GetGameName() override { return "7_Smash"; }
    /// One more hit; the goal wins.
    void HitOne();
    /// The player and every hole stop.
    void EndGame();
    /// The clock runs again with more time, the player taps again and the holes start over.
    void Revive() override;

    int stageIndex() const { return _stageIndex; }
    float remaining() const { return _clock.remaining(); }
    bool clockStopped() const { return _clock.stopped(); }
    /// Seconds played on the clock.
    float timePlay() const { return _clock.elapsed(); }

protected:
    void Update() override;
    void OnInit() override;
    void OnActive() override;
    void OnGameWin() override;

private:
    Routine IE_GameWin() override;
    Routine IE_GameOver() override;
    /// The camera in its play shot; the player, the clock and the holes start.
    void BeginPlay();
    /// The smallest interval of the stage, 0 when it has none.
    float MinInterval() const;
    void ActivateHoles();

    LevelClock _clock;
    int _stageIndex = 0;
    bool _activated = false;
    /// Seconds until play begins, while the camera moves from the home shot to the play shot.
    float _startIn = 0;
};

}  // namespace Game7
