// One hole of the board: sliding doors, the figure that rises in it, the bar that shrinks while it stays
// open, and the ring a hit leaves.
#pragma once

#include "engine/core/Component.h"

#include <array>

class Transform;

namespace Game7 {

/// A value moving from one number to another over a time (out-quad, as every slide of the board).
struct Slide {
    float from = 0;
    float to = 0;
    float seconds = 0;
    float elapsed = 0;
    /// `linear`: the bar's even shrink.
    bool linear = false;

    void Start(float current, float target, float duration, bool isLinear = false);
    /// Advances by `dt`; the value now.
    float Step(float dt);
    float value() const;
    bool running() const { return elapsed < seconds; }
};

/// Opens and closes on its own timers once active. Each opening schedules its own close `_timeHide` later
/// and each close the next opening `_timeInterval` later; a hit closes the hole at once without cancelling
/// the close its opening scheduled (which closes the hole early if it has reopened by then).
class Hole : public Component {
public:
    float _timeHide = 1.2f;
    float _timeInterval = 2;
    /// Seconds the doors and the figure slide, and the ring grows.
    float _slideSeconds = 0.5f;
    float _ringSeconds = 0.5f;
    Transform* _character = nullptr;
    Transform* _leftDoor = nullptr;
    Transform* _rightDoor = nullptr;
    Transform* _fill = nullptr;
    Transform* _circle = nullptr;

    /// Door and figure positions in the hole's own frame (the Part's constants).
    static constexpr float kDoorOpenX = 2;
    static constexpr float kFigureUpY = -2;
    static constexpr float kFigureDownY = -5;
    static constexpr float kRingScale = 2;

    bool IsOpen() const { return _isOpen; }
    bool IsActive() const { return _isActive; }
    /// The stage's interval for this hole.
    void Init(float timeInterval);
    /// Starts cycling: the first opening after `_timeInterval` - `minTime` seconds (at once for the
    /// shortest interval).
    void Active(float minTime);
    void Open();
    void Close();
    /// The ring grows, and the hole closes.
    void Hit();
    /// Stops the cycle: no opening follows (a scheduled close still runs).
    void DeActive();
    /// Back to closed with nothing scheduled, then `Active(minTime)`: a revive's fresh start.
    void Restart(float minTime);

    /// Calls scheduled and not yet run (openings and closes).
    int pendingCalls() const;

protected:
    void Update() override;

private:
    enum class Call { None, Open, Close };
    struct Scheduled {
        Call call = Call::None;
        float at = 0;
    };
    /// Enough for every chain a burst of hits can start; a full list drops the call due last.
    static constexpr size_t kMaxScheduled = 8;

    void Schedule(Call call, float delay);
    void ApplySlides(float dt);

    bool _isOpen = false;
    bool _isActive = false;
    /// Seconds since the hole was made, on game time.
    float _clock = 0;
    std::array<Scheduled, kMaxScheduled> _scheduled{};
    Slide _leftX, _rightX, _figureY, _barX, _ring;
};

}  // namespace Game7
