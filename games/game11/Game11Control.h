// The climbing game's controller: picks the level entry by its own win counter, loads its map beside the
// scene, runs the clock, and plays the win, loss and revive.
#pragma once

#include "engine/core/Object.h"
#include "games/common/AdditiveMap.h"
#include "games/common/LevelClock.h"
#include "games/common/MiniGameControl.h"
#include "games/common/SceneInstance.h"

#include <string>
#include <vector>

namespace Game11 {

class CameraControl;
class Level;
class PanelInGame;
class PlayerControl;
class TextCounter;

struct GameLevel {
    /// The map scene's name, loaded additively.
    std::string Map;
    /// Seconds on the clock.
    float Time = 30;
};

class Game11Control : public SceneSingleton<Game11Control, MiniGameControl> {
public:
    /// The stored win counter that picks the level entry.
    static constexpr const char* kLevelKey = "LEVEL_GAME_11";

    std::vector<GameLevel> _allGameLevels;
    PlayerControl* _playerControl = nullptr;
    Game11::PanelInGame* MyPanelInGame = nullptr;
    CameraControl* _cameraControl = nullptr;
    /// The height labels, rebuilt for the chosen entry's map (`labelsFor` gives its metres).
    TextCounter* _textCounter = nullptr;
    /// Metres of each entry's climb, in the order of `_allGameLevels` (the labels' start).
    std::vector<int> _levelMetres;

    /// Seconds a revive gives when the clock had run out.
    float _reviveExtraSeconds = 10;
    /// Seconds from the end to the result screen.
    float _resultDelay = 1.5f;
    /// The win shot: distance, seconds, height looked at above the character.
    float _winDistance = 10;
    float _winMoveSeconds = 0.5f;
    float _winLookHeight = 0.5f;

    /// The entry of a win count: the count modulo the number of entries (0 with none).
    static int LevelIndex(int counter, int count);

    const GameLevel& gameLevel() const { return _gameLevel; }
    /// The map's `Level` once the map is up (null before, or when the map has none).
    Level* level() const;
    /// Seconds left on the clock.
    float remaining() const { return _clock.remaining(); }
    const LevelClock& clock() const { return _clock; }
    void StopClock() { _clock.Stop(); }

    std::string GetGameName() override { return "11_Climb"; }
    /// The clock runs again (10 s more after a time-out), the climber hangs where it last held, then the
    /// base revive.
    void Revive() override;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void OnInit() override;
    void OnActive() override;
    /// The win counter goes up, then the win sequence.
    void OnGameWin() override;

private:
    Routine IE_LoadMap();
    Routine IE_GameWin() override;
    Routine IE_GameOver() override;

    GameLevel _gameLevel;
    LevelClock _clock;
    /// Checked: the map can go before the level ends (a scene replacement, a release).
    Ref<Level> _level;
    AdditiveMap _asyncOperation;
    bool _activated = false;
};

}  // namespace Game11
