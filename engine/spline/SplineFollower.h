// Moves its object along a spline at a speed, with wrap modes, end events and triggers at given fractions.
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <vector>

class Spline;

enum class SplineWrap {
    /// Stops at the end (or the start, going backward) and raises the end event once.
    Stop,
    /// Jumps back to the start and carries on (raising the end event at each lap).
    Loop,
    /// Turns round at either end.
    PingPong,
};

enum class SplineDirection { Forward, Backward };

/// Which way of travel fires a trigger.
enum class SplineTriggerDirection { Both, Forward, Backward };

/// Moves in Update, in game time. Triggers fire once each time the follower reaches or passes their
/// fraction going their way, after the object has been placed for this frame; teleports (SetPercent) never
/// fire them.
class SplineFollower : public Component {
public:
    Ref<Spline> spline;
    /// Metres per second along the spline; negative runs against `direction`.
    float speed = 1.0f;
    SplineDirection direction = SplineDirection::Forward;
    SplineWrap wrap = SplineWrap::Stop;
    /// Moving on or off; the object stays where it is while off.
    bool follow = true;
    /// Turns the object to face along the spline (its direction of travel).
    bool applyRotation = true;

    /// Raised on reaching the end going forward (once per arrival when stopping).
    Event<> onEndReached;
    /// Raised on reaching the start going backward.
    Event<> onBeginningReached;

    /// Fraction of the spline's length, 0..1.
    float percent() const { return static_cast<float>(percent_); }
    /// Puts the follower (and its object) at a fraction at once, firing no trigger.
    void SetPercent(float percent);
    /// Places the object at the current fraction.
    void Place();

    /// Calls `fn` whenever the follower passes `percent` (0..1) going `way`; returns an id for removal.
    int AddTrigger(float percent, std::function<void()> fn,
                   SplineTriggerDirection way = SplineTriggerDirection::Both);
    void RemoveTrigger(int id);

    void Start() override;
    void Update() override;

private:
    struct Trigger {
        float percent;
        SplineTriggerDirection way;
        std::function<void()> fn;
        int id;
        bool removed;
    };
    /// Sets the fraction, places the object and fires the triggers met moving from `from` toward `to`.
    void Arrive(double from, double to, int dir);
    void RaiseEnd(int dir);

    double percent_ = 0;
    bool atEnd_ = false;  // resting at the end the last move reached (Stop mode)
    uint64_t teleports_ = 0;
    int nextTriggerId_ = 1;
    int firing_ = 0;
    std::vector<Trigger> triggers_;  // sorted by percent
    std::vector<Trigger> added_;     // added while triggers were firing
};
