// What every challenge of the race shares: the camera switcher it moves, the shared challenge countdown
// and the open / reset / close contract the run drives.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <array>
#include <functional>

class AudioSource;
class CameraBrain;
class GameObject;
class Text;
class Transform;
class VirtualCamera;

namespace Game16 {

enum class CamType {
    Start = 0,
    Play = 1,
    ThrowChallenge = 2,
    DdakjiChallenge = 3,
    GonggiChallenge = 4,
    SpinningChallenge = 5,
    FlipCardChallenge = 6,
    Win = 7,
};
inline constexpr int kCamTypes = 8;

/// One virtual camera per phase; switching one on and the others off makes the rig blend to it.
class CameraController : public Component {
public:
    std::array<VirtualCamera*, kCamTypes> camPos{};
    CameraBrain* brain = nullptr;
    GameObject* confetiEffect = nullptr;

    void SetCameraType(CamType type);
    /// As above, with the phase's camera placed from `anchor` (its offsets are measured from there).
    void SetCameraType(CamType type, Transform* anchor);
    void ShowConfeti();
    /// Seconds the rig takes to blend between two phases.
    float BlendTime() const;
    CamType current() const { return _current; }

private:
    CamType _current = CamType::Start;
};

/// The challenge countdown: "MM:SS" counting down a second at a time, with its ticking loop; raises the
/// time-out when it reaches zero.
class CountdownView : public Component {
public:
    Text* timeText = nullptr;
    AudioSource* audioSource = nullptr;
    /// Seconds; the shown value is its whole part less one while counting.
    float currentTime = 0;

    void Init(std::function<void()> onTimeout) { _onTimeout = std::move(onTimeout); }
    /// Object on, counting from `currentTime`.
    void Show();
    void Hide();
    void StartCoutdown();
    void StopCountdown();
    void SetTime(int time);
    void AddTime(float value);
    bool counting() const { return _counting; }
    /// The shown text, e.g. "00:15".
    const char* shown() const { return _buffer.data(); }
    /// Minutes and seconds, two digits or more each, "01:15" for 75; writes into `out` (no heap use).
    static void ConvertTime(int seconds, std::array<char, 16>& out);
    void ShowSeconds(int seconds);

protected:
    void OnDestroy() override;

private:
    Routine Countdown();
    RoutineHandle _countdownRoutine;
    std::function<void()> _onTimeout;
    std::array<char, 16> _buffer{};
    bool _counting = false;
};

/// The start overlay: 3, 2, 1 a second each, then "Start" until hidden, with its jingle.
class CountdownPlay : public Component {
public:
    Text* text = nullptr;
    AudioSource* audioSource = nullptr;
    std::string startWord = "Start";

    void Show(int seconds);
    void Hide();

private:
    Routine Count(int seconds);
    RoutineHandle _routine;
};

/// A challenge at a checkpoint. `Init` opens it and starts the shared countdown, `Setup` puts its pieces
/// back after a failed opening, `Close` ends it. A cleared challenge stops the countdown, then after its
/// own delay closes and calls the completion; failure is only ever the countdown's time-out.
class ChallengeBase : public Component {
public:
    /// Seconds allowed.
    int timePlay = 15;
    CountdownView* countdownView = nullptr;
    CameraController* cameraController = nullptr;
    /// The spot the challenge's set and its camera are measured from: its checkpoint on the player's lane.
    /// The group stops short of the checkpoint by however far its trigger reaches, so the camera is
    /// placed from here rather than from the group.
    Transform* cameraAnchor = nullptr;
    bool inChallenge = false;

    virtual void Init(std::function<void()> onComplete);
    virtual void Setup() {}
    virtual void Close();
    void AddMoreTimePlay(int seconds);
    /// The countdown ran out while this was open: its input, its success paths and its pending replays do
    /// nothing until it is opened again.
    virtual void Freeze() { _frozen = true; }
    bool frozen() const { return _frozen; }
    /// The kind's name as the challenge lists write it.
    virtual const char* Kind() const = 0;

protected:
    /// Stops the countdown, then after `delay` closes and calls the completion (once; never when frozen).
    void Succeed(float delay);
    float BlendTime() const;
    /// Switches to this challenge's camera, placed from `cameraAnchor`.
    void ShowCamera(CamType type);
    std::function<void()> onCompleteEvent;
    bool _frozen = false;
};

}  // namespace Game16
