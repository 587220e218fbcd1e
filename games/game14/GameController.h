// The hide-and-seek round in the game flow: its characters, its start, the count's end, win and loss.
#pragma once

#include "engine/base/Event.h"
#include "games/common/MiniGameControl.h"
#include "games/common/SceneInstance.h"

#include <string>
#include <vector>

namespace Game14 {

class CameraController;
class CharacterController;

class GameController : public SceneSingleton<GameController, MiniGameControl> {
public:
    /// The round has ended (win or loss): nobody is freed any more.
    bool IsEndGame = false;
    /// Every character of the round, player included, in the order the round starts them.
    std::vector<CharacterController*> _characters;
    /// Seconds on each round clock.
    float PlayTime = 60;
    /// The round clock runs.
    bool IsPlay = false;
    /// A seeker finished its count.
    Event<> OnCountTime;

    CameraController* _camera = nullptr;
    /// Seconds of game time from the end to the result screen.
    float _loseResultDelay = 1.5f;
    float _winResultDelay = 3;

    std::string GetGameName() override { return "14_Hide'NSeek"; }
    /// Starts the round: seekers count, everybody else runs.
    void PlayGame();

protected:
    void Start() override;
    void OnInit() override;
    void OnActive() override;
    void OnDestroy() override;

private:
    Routine IE_GameWin() override;
    Routine IE_GameOver() override;
    bool _activated = false;
};

}  // namespace Game14
