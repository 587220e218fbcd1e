// Game flow: state, level and round progression, analytics, and the scene loads that end a level.
#include "core/GameMaster.h"

#include "core/DataManager.h"
#include "core/EventManager.h"
#include "core/GameConfig.h"
#include "core/GamePlayControl.h"
#include "core/Static.h"
#include "ads/AdsManager.h"
#include "engine/core/Time.h"
#include "engine/storage/SaveGame.h"
#include "gameplay/SoundManager.h"
#include "gameplay/effects/EffectManager.h"
#include "liveops/AnalyticsManager.h"
#include "ui/UIAllGame.h"

#include <algorithm>

namespace {
// Takes a level from lobby through playing to won or lost, and picks the scene to load next.
// Coins, level and round live in DataManager's record: each setter writes there and saves at once,
// and without a DataManager the getters return 0 and the setters do nothing. GameWin and GameOver
// act only in the Playing state, so StartGame has to come first. A win moves the stored level on
// through NextLevel, and a later LoadGame reaches Reload, which opens the scene at that stored
// index.
constexpr int kResultScene = 1;
constexpr const char* kHighLevelKey = "high_level";

::GameData* Record() {
    // Looked up again on each call and null when there is no DataManager, so callers must test the
    // result.
    DataManager* dm = DataManager::I();
    return dm ? &dm->GameData : nullptr;
}
void Save() {
    if (DataManager* dm = DataManager::I()) dm->SaveData();
}
// A count of 0 means there is no usable list; NextLevel then never wraps to a new round.
int LevelCount() {
    GameConfig* config = GameConfig::I();
    return config ? static_cast<int>(config->GameSceneIDs().size()) : 0;
}
}  // namespace

int64_t GameMaster::COIN() const {
    return Record() ? Record()->Coin : 0;
}
// The event comes after the write and the save, so a listener that calls COIN() gets the new
// amount.
void GameMaster::SetCOIN(int64_t value) {
    if (!Record()) return;
    Record()->Coin = value;
    Save();
    EventManager::ChangeCoin();
}
int32_t GameMaster::LEVEL() const {
    return Record() ? Record()->Level : 0;
}
void GameMaster::SetLEVEL(int32_t value) {
    if (!Record()) return;
    Record()->Level = value;
    Save();
}
int32_t GameMaster::ROUND() const {
    return Record() ? Record()->Round : 0;
}
void GameMaster::SetROUND(int32_t value) {
    if (!Record()) return;
    Record()->Round = value;
    Save();
}
std::string GameMaster::GameName() const {
    return _gamePlayControl ? _gamePlayControl->GetGameName() : "";
}

// The controller is looked up once, before Start uses it through InitGame. It may stay null, which
// is why later uses test it.
void GameMaster::Awake() {
    if (!AwakeSingleton()) return;
    _gamePlayControl = FindObjectOfType<GamePlayControl>();
}

void GameMaster::Start() {
    Application::targetFrameRate = 60;
    Application::vSyncCount = 0;
    InitGame();
}

void GameMaster::InitGame() {
    TypeStateGame = ::TypeStateGame::Lobby;
    if (_gamePlayControl) _gamePlayControl->Init();
    Debug::Log("Init Game");
    if (_isGameScene) {
        Static::IsInGame = true;
        if (AdsManager* ads = AdsManager::Instance()) ads->HideMRec();
    }
}

void GameMaster::StartGame() {
    // A start button still fading out can be tapped again: a level that is running is not started twice.
    if (TypeStateGame == ::TypeStateGame::Playing) {
        Debug::LogWarning("StartGame: the level is already being played; ignored");
        return;
    }
    // Set before the controller and the event run, so a callback that ends the level at once is
    // not turned away by the Playing checks in GameWin and GameOver.
    TypeStateGame = ::TypeStateGame::Playing;
    if (_gamePlayControl) _gamePlayControl->Active();
    if (_eventGameStart) _eventGameStart->RaiseEvent();
    AnalyticsManager::LogEvent("Game_Start", "GameName", GameName());
    AnalyticsManager::LogEvent("Level_Start", "Level", std::to_string(GetLevelTracking()));
    Debug::Log("Start Game");
}

void GameMaster::GameWin() {
    if (TypeStateGame != ::TypeStateGame::Playing) return;
    TypeStateGame = ::TypeStateGame::GameWin;
    OnGameWin.Invoke();
    {
        // The level's result, the game's own counters and the step to the next level are stored together:
        // a kill between two saves would leave a win recorded on a level still to be played.
        DataManager::SaveBatch batch;
        if (_gamePlayControl) _gamePlayControl->GameWin();
        NextLevel();
    }
    Static::TypeGameResult = ::TypeGameResult::Win;
}

// The stored level does not move, so a reload plays the same one again. With a controller the
// outcome is handed to it, and the state and result are set here only when there is none.
void GameMaster::GameOver() {
    if (TypeStateGame != ::TypeStateGame::Playing) return;
    OnGameOver.Invoke();
    if (_gamePlayControl) {
        _gamePlayControl->GameOver();
    } else {
        TypeStateGame = ::TypeStateGame::GameOver;
        Static::TypeGameResult = ::TypeGameResult::Lose;
    }
}

void GameMaster::NextLevel() {
    const int count = LevelCount();
    // One save for the whole step: level and round stored one at a time would, killed in between, leave a
    // level past the list (the pass starts again without its round) or the round's end lost.
    DataManager::SaveBatch batch;
    SetLEVEL(LEVEL() + 1);
    if (count > 0 && LEVEL() >= count) {
        SetLEVEL(0);
        SetROUND(ROUND() + 1);
        Static::DetectJustLastRound = true;
    } else {
        Static::DetectJustLastRound = false;
    }
    // The highest level number reached, for the analytics user property.
    const int32_t reached = LEVEL() + ROUND() * count;
    if (reached > SaveGame::GetInt(kHighLevelKey, 0)) SaveGame::SetInt(kHighLevelKey, reached);
}

// Level 4 in round 2 with 19 levels gives 4 + 2 * 19 = 42; without a list it is just the level.
int32_t GameMaster::GetLevelTracking() const {
    const int32_t tracking = LEVEL() + ROUND() * LevelCount();
    Debug::Log("Get tracking level: {0}", tracking);
    return tracking;
}

void GameMaster::LoadResult() {
    if (SoundManager* sound = SoundManager::I()) sound->StopMusic();
    if (UIAllGame* ui = UIAllGame::I()) {
        ui->DisableTouchUI();
        ui->StartLoadScene(kResultScene, true);
    } else {
        SceneManager::LoadSceneAsync(kResultScene);
    }
}

// Touch is disabled right away and not after the delay, so the player cannot tap anything while
// the reload is pending.
void GameMaster::LoadGame(float delay) {
    if (UIAllGame* ui = UIAllGame::I()) ui->DisableTouchUI();
    Invoke([this] { Reload(); }, delay);
}

void GameMaster::Reload() {
    if (EffectManager* e = EffectManager::I()) e->HideEffectAll();
    if (SoundManager* sound = SoundManager::I()) {
        sound->StopMusic();
        sound->StopFX();
    }
    if (_gamePlayControl) _gamePlayControl->ReloadGame();
    GameConfig* config = GameConfig::I();
    // One branch is a reference and the other a temporary, so the expression yields a copy, which
    // the const reference keeps alive until the method ends.
    const auto& ids = config ? config->GameSceneIDs() : std::vector<int>{};
    if (ids.empty()) {
        Debug::LogError("No level list: cannot load the next level");
        return;
    }
    int level = LEVEL();
    if (level < 0 || level >= static_cast<int>(ids.size())) {
        // The list shrank since the record was saved (a new remote order): start the pass again.
        Debug::LogWarning("Stored level {} is past the level list of {}; playing level 0", level, ids.size());
        // Saved at once, so the record and the scene about to load agree; the round stays as it
        // was.
        SetLEVEL(0);
        level = 0;
    }
    const int scene = ids[static_cast<size_t>(level)];
    if (UIAllGame* ui = UIAllGame::I()) {
        ui->StartLoadScene(scene, true);
    } else {
        SceneManager::LoadSceneAsync(scene);
    }
}
