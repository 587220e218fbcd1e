// The platform game's controller: the rounds (pictures, the TV's call, the countdown, the drop, the
// repair), the tutorial round, the win check at each round's start, the revive and the end sequences.
#pragma once

#include "engine/base/Math.h"
#include "games/common/MiniGameControl.h"
#include "games/common/SceneInstance.h"

#include <memory>
#include <string>
#include <vector>

class Camera;
class GameObject;
class Material;
class MeshRenderer;
class Text;

namespace Game17 {

class BotManager;
class PlatformManager;
class PlayerController;

/// The TV's call and the pictures: materials made at load, one per picture.
class PictureController : public Component {
public:
    PlatformManager* platformManager = nullptr;
    /// The platform that carries the tutorial's one correct picture.
    class Platform* tutorialPlatform = nullptr;
    std::vector<std::shared_ptr<Material>> sprites;
    MeshRenderer* tv = nullptr;
    int CorrectSprite() const { return correctSprite_; }

    void ShowRandomPictureOnPlatforms(int amount);
    void ShowRandomPictureOnPlatformsForTutorial(int amount);
    int GetRandomSprite() const;
    /// A sprite other than `ignore`.
    int GetRandomSprite(int ignore) const;
    void SetCorrectSprite();
    void SetCorrectSpriteForTutorial();
    void ShowPictureOnTV();
    void HidePictureOnTV();

private:
    std::vector<class Platform*> randomPlatforms_;
    int correctSprite_ = 0;
};

/// The fall countdown: 3, 2, 1 with a tick each second.
class CountdownFall : public Component {
public:
    Text* text = nullptr;
    /// What shows and hides with the count (its backing); unset, the text's own object.
    GameObject* box = nullptr;
    void Show(int seconds);
    void Hide();
    bool shown() const { return left_ > 0; }

protected:
    void Update() override;

private:
    int left_ = 0;
    float next_ = 0;
};

class Game17Control : public SceneSingleton<Game17Control, MiniGameControl> {
public:
    PlayerController* playerController = nullptr;
    PlatformManager* platformManager = nullptr;
    PictureController* pictureController = nullptr;
    BotManager* botManager = nullptr;
    CountdownFall* countdownFall = nullptr;
    Camera* camera = nullptr;
    /// Camera poses: Start, Play, Win (position, point looked at).
    Vector3 camPos[3]{};
    Vector3 camLook[3]{};
    /// Seconds the camera takes from one pose to the next.
    float blendTime = 0.5f;

    float delayTimeToShowPicture = 2;
    float delayTimeToShowCorrectPicture = 3;
    float delayTimeToFallPlatform = 3;
    float delayTimeToReplay = 3;
    float timeToMovePlatform = 0.5f;
    int amountPictureShowInPlatforms = 5;
    float increaseValue = 0.15f;
    float resultDelayWin = 4.5f;
    float resultDelayLose = 2.5f;
    bool isPlaying = false;

    /// The tutorial has been played ("TutorialGame17" is 1).
    static bool Tutorial();
    static void SetTutorial(bool done);

    std::string GetGameName() override { return "17_PartyMatch"; }
    void Revive() override;
    void PlayGame();
    void Repair();
    void ShowCorrectPicture();
    /// Reports the win when every contestant is dead and the player is up.
    void CheckWin();
    /// Stops the rounds and every living contestant.
    void Stop();
    void IncreaseSpeed(float ratio);
    /// Rounds started so far (the tutorial counts as one).
    int rounds() const { return rounds_; }

protected:
    void OnInit() override;
    void OnActive() override;
    void OnReloadGame() override;
    /// The camera's blend toward its pose.
    void LateUpdate() override;

private:
    enum class CamType { Start = 0, Play = 1, Win = 2 };
    void SetCameraType(CamType type);
    Routine IEProcessGame();
    Routine IETutorial();
    Routine IELoop();
    Routine IE_GameWin() override;
    Routine IE_GameOver() override;
    void StartRounds();

    RoutineHandle loopRoutine_;
    Vector3 blendFromPos_{0, 0, 0};
    Quaternion blendFromRot_{};
    Vector3 blendToPos_{0, 0, 0};
    Quaternion blendToRot_{};
    float blendLeft_ = 0;
    int rounds_ = 0;
    bool activated_ = false;
};

}  // namespace Game17
