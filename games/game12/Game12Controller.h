// The escape in the game flow: the countdown in whole seconds, the van reached, the win and the loss,
// and the revive's extra seconds.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "games/common/MiniGameControl.h"
#include "games/common/SceneInstance.h"

#include <string>

class GameObject;

namespace Game12 {

class CameraFollow;
class PanelInGame;

class Game12Controller : public SceneSingleton<Game12Controller, MiniGameControl> {
public:
    /// Seconds left, shown as a whole number.
    float currentTime = 45;
    /// Seconds a revive adds.
    float reviveSeconds = 15;
    /// The level has ended (win or loss).
    bool IsEndGame = false;
    /// The player reached the van: the guards and hazards are done, the group boards.
    bool IsEscaped = false;
    GameObject* fxWin = nullptr;
    /// Leaves the home shot for the follow offset when play starts.
    CameraFollow* cameraFollow = nullptr;
    float winResultDelay = 3;
    float loseResultDelay = 1.5f;

    std::string GetGameName() override { return "12_Escape"; }
    void Revive() override;

    Game12::PanelInGame* MyPanelInGame() const;
    void StartCoutnDown();
    void StopCountDown();
    /// The player stands at the van's door: boarding starts and play is over for everybody else.
    void ReachVan();
    /// Guards see, fight and strike, and hazards hurt, only while this holds.
    bool PlayOn() const { return !IsEndGame && !IsEscaped; }

protected:
    void Start() override;
    void OnInit() override;
    void OnActive() override;
    void OnDestroy() override;

private:
    Routine IE_CountDown();
    Routine IE_GameWin() override;
    Routine IE_GameOver() override;
    void ShowTime();
    RoutineHandle _crCountdown;
    bool _activated = false;
    ConnectionList _listeners;
};

}  // namespace Game12
