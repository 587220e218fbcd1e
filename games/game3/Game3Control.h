// The candy game's controller: the opening flight, the countdown, the lose path, the revive and the end
// sequences in the game flow.
#pragma once

#include "engine/core/Routine.h"
#include "games/common/LevelClock.h"
#include "games/common/MiniGameControl.h"
#include "games/common/SceneInstance.h"

#include <string>
#include <vector>

class GameObject;

namespace Game3 {

class Dalgona;
class NeedleControl;
class PanelInGame;
class PlayerControl;

class Game3Control : public SceneSingleton<Game3Control, MiniGameControl> {
public:
    /// Holder of the in-game native advertisement; switched off when the level ends either way.
    GameObject* _nativeAdsContainer = nullptr;
    /// Extra seconds granted by the pre-game booster.
    int TimeStartBonus = 0;
    NeedleControl* _needleControl = nullptr;
    PlayerControl* _playerControl = nullptr;
    /// The shapes one of which is drawn when a case opens.
    std::vector<Dalgona*> _allDalgonas;

    std::string GetGameName() override { return "3_Dalgona"; }
    NeedleControl* GetNeedleControl() const { return _needleControl; }
    Game3::PanelInGame* MyPanelInGame() const { return _myPanelInGame; }
    /// Whole seconds left on the countdown.
    int CurrentTime() const { return _clock.countdownSeconds(); }
    /// The lose path has started in this life (a crack or the time running out).
    bool losing() const { return _losing; }
    bool countingDown() const { return !_clock.stopped(); }

    /// One of the shapes, drawn uniformly.
    Dalgona* GetDalgona();
    /// Shows `time` seconds and counts them down in game time.
    void StartCountDown(int time);
    /// The lose path of a crack or a time-out: the countdown stops, the lose shot, the shot 1 s later and
    /// the loss reported 3 s after this call. A second call in the same life does nothing.
    void StopCountDown();
    /// Adds seconds to the countdown; before it starts, to the seconds it will start with.
    void AddTime(int value) { _clock.Add(static_cast<float>(value)); }
    /// The countdown goes on from the seconds left + 10.
    void Revive() override;

protected:
    void Update() override;
    void OnInit() override;
    void OnActive() override;

private:
    Routine IE_GameWin() override;
    Routine IE_GameOver() override;
    void ShowTime();

    Game3::PanelInGame* _myPanelInGame = nullptr;
    /// Seconds left; before the first touch it stands stopped with what boosters added.
    LevelClock _clock;
    bool _losing = false;
};

}  // namespace Game3
