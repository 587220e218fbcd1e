// Objects that go away on their own: destroyed some time after they first run, or hidden after each enable.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

/// Destroys its object `_timeDelay` seconds (game time) after it first runs.
class DestroyByTime : public Component {
public:
    float _timeDelay = 2;

protected:
    void Start() override;
};

/// Each time it is enabled, switches its object off `_timeHide` seconds (game time) later; switching the
/// object off sooner cancels that, and the next enable starts the count again.
class HideByTime : public Component {
public:
    float _timeHide = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine HideLater();
    RoutineHandle hiding_;
};
