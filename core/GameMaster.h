// The game state of a scene: levels and rounds in the record, analytics, and loading the next scene.
#pragma once

#include "core/GameTypes.h"
#include "core/SOVoidEvent.h"
#include "core/Singleton.h"
#include "engine/base/Event.h"

#include <cstdint>
#include <memory>
#include <string>

class GamePlayControl;

class GameMaster : public Singleton<GameMaster> {
public:
    GameMaster() { m_IsNeedDestroy = true; }

    /// False in the loading and result scenes.
    bool _isGameScene = true;
    std::shared_ptr<SOVoidEvent> _eventGameStart = std::make_shared<SOVoidEvent>();
    ::TypeStateGame TypeStateGame = ::TypeStateGame::None;
    Event<> OnGameWin;
    Event<> OnGameOver;

    int64_t COIN() const;
    /// Writes the record's coins, saves, and announces the change.
    void SetCOIN(int64_t value);
    int32_t LEVEL() const;
    void SetLEVEL(int32_t value);
    int32_t ROUND() const;
    void SetROUND(int32_t value);
    std::string GameName() const;
    GamePlayControl* gamePlayControl() const { return _gamePlayControl; }

    void InitGame();
    void StartGame();
    void GameWin();
    void GameOver();
    void NextLevel();
    /// The level number for analytics: LEVEL + ROUND x the list length.
    int32_t GetLevelTracking() const;
    void LoadResult();
    void LoadGame(float delay);
    void Reload();

protected:
    void Awake() override;
    void Start() override;

private:
    GamePlayControl* _gamePlayControl = nullptr;
};
