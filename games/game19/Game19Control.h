// Key and knife in the game flow: the role draw, the start of play, the play timer and its time-out, the
// boosters, the revive, and the win and loss sequences.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "games/common/MiniGameControl.h"
#include "games/common/SceneInstance.h"
#include "games/game19/Game19Def.h"

#include <array>
#include <string>

class GameObject;
class Light;
class MeshRenderer;
class Text;

namespace Game19 {

class HunterManager;
class KeyManager;
class PlayerController;
class SurvivorManager;

enum class CameraType { Start = 0, Spin = 1, Play = 2, Fall = 3 };

class CameraController : public SceneSingleton<CameraController> {
public:
    CameraDef def;
    Transform* target = nullptr;
    CameraType type = CameraType::Spin;
    void SetCameraType(CameraType t) { type = t; }
    void Snap();

protected:
    void LateUpdate() override;

private:
    void Pose(Vector3& position, Vector3& look) const;
};

/// The play timer: "PREPARE", then whole seconds shown with two digits; the time-out comes one second
/// after "00".
class CountdownView : public SceneSingleton<CountdownView> {
public:
    Text* timeText = nullptr;
    std::string prepareText = "PREPARE";
    int seconds = 0;
    bool running = false;

    void Prepare();
    void ResetTime() { seconds = 0; }
    /// `value` seconds when run out (negative), else `value` more.
    void AddTime(int value) { seconds = seconds < 0 ? value : seconds + value; }
    void Play();
    void Stop() { running = false; }
    void Resume() { Play(); }

protected:
    void Update() override;

private:
    void Show();
    double _nextStep = 0;
    std::array<char, 16> _digits{};
};

class Game19Control : public SceneSingleton<Game19Control, MiniGameControl> {
public:
    PlayerController* playerController = nullptr;
    SurvivorManager* survivorManager = nullptr;
    HunterManager* hunterManager = nullptr;
    KeyManager* keyManager = nullptr;
    CameraController* cameraController = nullptr;
    CountdownView* countdownView = nullptr;
    GameObject* spinRoom = nullptr;
    GameObject* runMap = nullptr;
    /// The spin panel's parts: the spin button, the result with its text, the claim button.
    GameObject* spinPanel = nullptr;
    GameObject* spinButton = nullptr;
    GameObject* result = nullptr;
    Text* resultText = nullptr;
    GameObject* claimButton = nullptr;
    /// The drawn ball and its two looks.
    MeshRenderer* ball = nullptr;
    /// The start overlay: its title and its count.
    GameObject* startTime = nullptr;
    Text* startTitle = nullptr;
    Text* startCount = nullptr;
    FlowDef flow;
    TextsDef texts;
    TeamsDef teams;

    bool isDone = false;
    /// The player drew the key: plays a survivor.
    bool findKey = true;
    bool drawn = false;
    bool speedBooster = false;

    std::string GetGameName() override { return "19_KeyAndKnife"; }
    void Revive() override;

    void Spin();
    void SpinComplete();
    void TakeBall(bool blue);
    void TimeoutCallback();
    void AddTime(int value);
    void IncreaseSpeed(float ratio);
    void SetCamera(CameraType t);

protected:
    void OnInit() override;
    void OnActive() override;
    void OnReloadGame() override;

private:
    Routine IE_GameWin() override;
    Routine IE_GameOver() override;
    Routine IE_Spin();
    Routine IE_Play();
    /// The player to its start cell in the maze (it waits before the machine on the home screen).
    void PlaceAtStart();
    Routine IE_ReviveHold();
    bool _activated = false;
    bool _spun = false;
    bool _claimed = false;
};

}  // namespace Game19
