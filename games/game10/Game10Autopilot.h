// The plank game played by taps alone, from the balance meter on the screen.
#pragma once

#include "engine/core/Object.h"
#include "games/common/Autopilot.h"

class Transform;

namespace Game10 {

/// Sees only what a player sees: the meter's needle. Good taps the side that brings the needle back
/// whenever it leans past a small dead band, never faster than a quick finger; bad taps the other side.
class Game10Autopilot : public Autopilot {
public:
    /// Fastest tapping, taps a second.
    float fastestTapsPerSecond = 6;
    /// How far from upright (balance units) the needle may lean before good corrects it.
    float deadBand = 0.04f;
    /// Taps a second of the bad pilot.
    float badTapsPerSecond = 3;

    int taps() const { return _taps; }

protected:
    void Play() override;

private:
    /// The balance the needle shows (0..1), from its angle; false while no meter is on screen.
    bool ReadNeedle(float& balance);
    void Tap(bool right);

    Ref<GameObject> _needle;
    double _nextTap = 0;
    int _taps = 0;
};

}  // namespace Game10
