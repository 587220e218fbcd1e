// The team race's controller: chooses the run's challenges, counts the start in, and runs the time-out,
// revive, win and loss sequences.
#pragma once

#include "games/common/MiniGameControl.h"
#include "games/common/SceneInstance.h"

#include <string>
#include <vector>

namespace Game16 {

class BotSixLegs;
class CameraController;
class ChallengeBase;
class CountdownPlay;
class CountdownView;
class PlayerController;

class Game16Control : public SceneSingleton<Game16Control, MiniGameControl> {
public:
    PlayerController* playerController = nullptr;
    BotSixLegs* botSixLegs = nullptr;
    CameraController* cameraController = nullptr;
    /// The alternatives for the first and the second challenge, and the third.
    std::vector<ChallengeBase*> challenge1;
    std::vector<ChallengeBase*> challenge2;
    ChallengeBase* challenge3 = nullptr;
    CountdownPlay* countdownPlay = nullptr;
    CountdownView* countdownView = nullptr;
    int startCount = 3;
    float startWait = 4;
    float winDelay = 4.5f;
    float loseDelay = 1.5f;
    int reviveIncrease = 15;

    static constexpr const char* kPassFirstPlayKey = "IsPassFirstPlaySixLegs";
    static bool IsPassFirstPlay();
    static void SetPassFirstPlay(bool passed);

    std::string GetGameName() override { return "16_SixLegs"; }
    void Revive() override;
    void AddTime(int value);
    /// Sets (or clears) the layer rules of the two groups and their checkpoints.
    static void IgnoreGroupLayers(bool ignore);
    void Timeout();
    std::vector<ChallengeBase*> GetDefaultChallenges();
    std::vector<ChallengeBase*> GetRandomChallenges();

protected:
    void OnInit() override;
    void OnActive() override;
    void OnReloadGame() override;
    /// Gives the physics layers back as the next scene expects them.
    void OnDestroy() override;

private:
    Routine IEProcessGame();
    Routine IE_GameWin() override;
    Routine IE_GameOver() override;
    std::vector<ChallengeBase*> Pick(size_t a, size_t b);
    bool _activated = false;
};

}  // namespace Game16
