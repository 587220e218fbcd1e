// What the rooms game shows besides the hall: the countdown, the call, the win counter, the pulsing
// light, the black flash between rounds and the camera's three poses.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

class Camera;
class Image;
class Light;
class Text;
class Transform;

namespace Game15 {

/// The countdown "mm:ss" with a beep each second.
class CountdownView : public Component {
public:
    Text* timeText = nullptr;
    /// The object shown with the count (its backing); unset, the text's own object.
    GameObject* box = nullptr;

    void Show(float time);
    void Hide();
    void StartCoutdown(float time);
    void StopCountdown() { running_ = false; }
    void SetText(const char* text);
    /// Minutes and seconds, each at least two digits, joined by ":"; returns the length written.
    static int ConvertTime(int seconds, char (&out)[16]);
    bool running() const { return running_; }
    int beeps() const { return beeps_; }

protected:
    void Update() override;

private:
    void ShowSeconds();
    float time_ = 0;
    float mark_ = 0;
    bool running_ = false;
    int beeps_ = 0;
};

/// The call: the size as a number, and "GET INTO GROUPS OF n".
class NumberRequirementView : public Component {
public:
    Text* numberText = nullptr;
    Text* tutText = nullptr;
    GameObject* box = nullptr;
    std::string callText = "GET INTO GROUPS OF ";

    void Show(int number);
    void Hide();
    void ShowTut(int number);
};

/// Rounds survived of the level's rounds, "w/total".
class WinsInARowView : public Component {
public:
    Text* winText = nullptr;
    GameObject* box = nullptr;
    void Show(int win, int total);
    void Hide();
    void SetText(int win, int total);
};

/// The hall light: white, or pulsing grey to red and back for ever.
class LightController : public Component {
public:
    Light* lightSource = nullptr;
    Color grayColor{0.55f, 0.55f, 0.58f, 1};
    Color redColor{1, 0.3f, 0.3f, 1};
    float duration = 0.5f;

    void Default();
    void Effect();
    bool pulsing() const { return pulsing_; }

protected:
    void Update() override;

private:
    bool pulsing_ = false;
    float clock_ = 0;
};

/// A full-screen black image that fades in and out, catching touches meanwhile.
class BlackFlash : public Component {
public:
    Image* image = nullptr;
    float time = 0.35f;
    float Time() const { return time; }
    void Show();

protected:
    void Update() override;

private:
    float clock_ = -1;
};

enum class CamType { Start = 0, Play = 1, Room = 2 };

/// One pose per camera type: the start pose fixed, the play and room poses following the player at an
/// offset; a switch blends from where the camera is.
class CameraController : public Component {
public:
    Camera* camera = nullptr;
    Transform* follow = nullptr;
    /// The start pose, and the offsets from the followed figure of the other two.
    Vector3 camPos[3]{};
    float blendTime = 0.5f;

    void SetCameraType(CamType type);
    CamType type() const { return type_; }

protected:
    void LateUpdate() override;

private:
    void Pose(CamType type, Vector3& pos, Quaternion& rot) const;
    CamType type_ = CamType::Start;
    Vector3 fromPos_{0, 0, 0};
    Quaternion fromRot_{};
    float blendLeft_ = 0;
};

}  // namespace Game15
