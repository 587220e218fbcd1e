// The marbles game played by drags from the ball.
#pragma once

#include "games/common/Autopilot.h"

namespace Game4 {

/// Sees what a player sees: the throw hint, the waiting ball and the hole. Good drags straight toward the
/// hole with the length a practised hand gives it; bad drags far too short.
class Game4Autopilot : public Autopilot {
public:
    /// Upward drag, pixels (good), and the share of it a bad throw gives.
    float dragPixels = 244;
    float badShare = 0.45f;
    /// Spread of a hand: the length's share and the sideways pixels.
    float lengthSpread = 0.03f;
    float sideSpread = 4;
    /// Seconds the finger takes, and the wait after the hint shows.
    float dragSeconds = 0.25f;
    float thinkSeconds = 0.5f;

    int throws() const { return _throws; }

protected:
    void Play() override;

private:
    double _hintSince = -1;
    int _throws = 0;
};

}  // namespace Game4
