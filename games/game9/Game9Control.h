// The strike game's controller: the level entry, the opponents, the clock, the progress, and the start, win,
// loss and revive.
#pragma once

#include "engine/base/Math.h"
#include "games/common/LevelClock.h"
#include "games/common/MiniGameControl.h"
#include "games/common/SceneInstance.h"
#include "games/game9/Game9Def.h"

#include <string>
#include <vector>

namespace Game9 {

class CameraControl;
class CharacterControl;
class EnemyHandle;
class PanelInGame;

class Game9Control : public SceneSingleton<Game9Control, MiniGameControl> {
public:
    std::vector<LevelDef> _allGameLevels;
    /// The area where opponents are created.
    Vector2 _rangeX{-9, 9};
    Vector2 _rangeZ{-13, 13};
    CharacterControl* _characterControl = nullptr;
    EnemyHandle* _enemyHandle = nullptr;
    CameraControl* _cameraControl = nullptr;
    Game9::PanelInGame* MyPanelInGame = nullptr;
    LevelDef _gameLevel;
    int _currentEnemyDie = 0;
    /// Seconds left on the level; stopped at the win and the loss.
    LevelClock _clock;
    /// Seconds a revive adds.
    float _reviveExtraSeconds = 10;

    std::string GetGameName() override { return "9_Counteract"; }
    /// Ten more seconds on the clock and play goes on; opponents keep their state.
    void Revive() override;
    /// An opponent was taken out: the progress, and the win at the goal.
    void EnemyDie();
    /// Seconds more on the clock (the time boosters).
    void AddMoreTime(float seconds);
    float remaining() const { return _clock.remaining(); }
    bool IsStopTimer() const { return _clock.stopped(); }
    int levelIndex() const { return _levelIndex; }

    static constexpr const char* kStageKey = "LEVEL_GAME_9";

protected:
    void Update() override;
    void OnInit() override;
    void OnActive() override;
    void OnGameWin() override;

private:
    Routine IE_GameWin() override;
    Routine IE_GameOver() override;
    void ShowProgress();
    bool _activated = false;
    int _levelIndex = 0;
};

}  // namespace Game9
