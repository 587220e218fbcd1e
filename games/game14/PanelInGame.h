// The hide-and-seek play screen: it starts the round at half speed, and runs a round clock for every
// seeker that finishes its count, shown as "mm:ss" with a bar.
#pragma once

#include "engine/base/Event.h"
#include "ui/PanelBase.h"

#include <vector>

class GameObject;
class Joystick;
class Slider;
class Text;

namespace Game14 {

class CameraController;

class PanelInGame : public PanelBase {
public:
    /// The clock's object (text and bar), shown when the round starts.
    GameObject* _timer = nullptr;
    Slider* _slider = nullptr;
    Text* _timeTxt = nullptr;
    CameraController* _camera = nullptr;
    /// The stick the player steers with.
    Joystick* _joystick = nullptr;
    /// Game time runs at this rate while everybody hides.
    float _hideTimeScale = 0.5f;

    /// Shows the panel and starts the round: half speed, the camera to its play pose, seekers counting.
    void ActiveMe(PanelCallback callBack = {}) override;
    /// Back to full speed (the scene binds it to the end of the first count).
    void PlayerStart();
    /// A new round clock from the full play time.
    void StartCountTime();

    /// Seconds left on the clock that ends first; the full play time before any clock started.
    float remaining() const;
    /// Round clocks started so far.
    int clocks() const { return static_cast<int>(_clocks.size()); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Show(float seconds);

    struct RoundClock {
        float remaining = 0;
        bool done = false;
    };
    std::vector<RoundClock> _clocks;
    bool _winReported = false;
    Connection _countTime;
};

}  // namespace Game14
