// The rooms game's controller: the rounds (the turn, the call, the run, the doors shutting, the judging),
// the pass to the next round behind the black flash, the revive and the end sequences.
#pragma once

#include "games/common/MiniGameControl.h"
#include "games/common/SceneInstance.h"

#include <vector>

class GameObject;

namespace Game15 {

class BlackFlash;
class BotManager;
class CameraController;
class CountdownView;
class LightController;
class NumberRequirementView;
class PlayerController;
class RoomManager;
class WinsInARowView;

class Game15Control : public SceneSingleton<Game15Control, MiniGameControl> {
public:
    RoomManager* roomManager = nullptr;
    PlayerController* playerController = nullptr;
    BotManager* botManager = nullptr;
    CameraController* cameraController = nullptr;
    LightController* lightController = nullptr;
    NumberRequirementView* numberRequirementView = nullptr;
    CountdownView* countdownView = nullptr;
    WinsInARowView* winsInARowView = nullptr;
    BlackFlash* blackFlash = nullptr;
    /// Shown when the player survives a round.
    GameObject* passText = nullptr;
    std::vector<int> mingles{4, 3, 2};
    float speed = 5;
    float runTime = 10;
    /// Each revive makes the player this much faster.
    float reviveSpeedUp = 0.15f;

    int winCount = 0;
    /// A round is under way (gates the room camera).
    bool isPlaying = false;

    std::string GetGameName() override { return "15_Mingle"; }
    void Revive() override;
    void InitGame();
    void PlayGame();
    void EndGame();
    void InRoomCalback(bool inRoom);
    /// Rounds started in this level (for tests).
    int roundsStarted() const { return roundsStarted_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnInit() override;
    void OnActive() override;
    void OnReloadGame() override;

private:
    /// Every ragdoll on and off again as the level starts: the physics world's lists grow now to what a
    /// judging that shoots the whole crowd at once needs, so no frame of play grows them.
    void WarmRagdolls();
    Routine IEProcessGame();
    Routine IEPass();
    Routine IE_GameWin() override;
    Routine IE_GameOver() override;

    RoutineHandle round_;
    Connection inRoom_;
    bool activated_ = false;
    int roundsStarted_ = 0;
};

}  // namespace Game15
