// The run-and-slap game played by drags on the run and taps in the duel.
#pragma once

#include "games/common/Autopilot.h"

#include <vector>

namespace Game6 {

class PlayerCollect;

/// Sees what a player sees: the runner, the items ahead of it and the duel hint. Good steers to the next
/// candy and away from thorns and bars, and taps steadily in the duel; bad steers into the thorns and
/// never slaps.
class Game6Autopilot : public Autopilot {
public:
    /// Metres the runner moves across per pixel of a drag (what a player learns in the first seconds).
    float metresPerPixel = 0.008f;
    /// Seconds between two steering looks, the drag's own time, and between two taps in the duel.
    float lookSeconds = 0.1f;
    float dragSeconds = 0.15f;
    float tapSeconds = 0.22f;
    /// How far ahead (m) the next item is chosen.
    float lookAhead = 14;

    int taps() const { return _taps; }

protected:
    void Play() override;

private:
    void Steer(double now);
    /// Every item of the track, shown or picked up.
    std::vector<PlayerCollect*> _items;
    double _nextLook = 0;
    double _nextTap = 0;
    int _taps = 0;
};

}  // namespace Game6
