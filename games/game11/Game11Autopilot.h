// The climbing game played by swipes and taps, from what the screen shows: the climber and its marker.
#pragma once

#include "engine/core/Object.h"
#include "games/common/Autopilot.h"

class GameObject;

namespace Game11 {

/// Good: hanging still (no marker shown), swipes down a full leap; in the air, taps once the climber has
/// stopped rising and the marker shows wall (over stone it waits for wall as the climber falls). Bad:
/// leaps and never stabs, so the climber falls to the ground.
class Game11Autopilot : public Autopilot {
public:
    /// The swipe: share of the screen's height, and seconds.
    float swipeShare = 0.34f;
    float swipeSeconds = 0.2f;
    /// Seconds to wait hanging before the next swipe (a person's pause).
    float restSeconds = 0.15f;

    int swipes() const { return _swipes; }
    int stabs() const { return _stabs; }

protected:
    void Play() override;

private:
    bool See();
    /// The climber's height on the screen (pixels from the bottom).
    float ScreenY() const;

    Ref<GameObject> _climber;
    Ref<GameObject> _markerVisual;
    Ref<GameObject> _markerO;
    Ref<GameObject> _clock;
    double _restUntil = 0;
    float _lastY = 0;
    float _leapStartY = 0;
    bool _inAir = false;
    bool _rose = false;
    bool _tapped = false;
    int _swipes = 0;
    int _stabs = 0;
};

}  // namespace Game11
