// The rope game played by a finger: held down to walk, lifted and tapped to jump.
#pragma once

#include "engine/core/Object.h"
#include "games/common/Autopilot.h"

namespace Game18 {

/// Sees only what a player sees: the rope's bar (its angle about the turners' axis), the player's own
/// figure and the one in front of it. Good walks while the countdown shows and jumps once each time the
/// rope comes down under its feet; bad walks on and never jumps.
class Game18Autopilot : public Autopilot {
public:
    /// Seconds before the rope's lowest point at which good taps (a person's reaction included).
    float jumpLead = 0.33f;
    /// Metres beyond the rope's zone at which it already watches the rope.
    float watchMargin = 0.6f;

    int jumps() const { return _jumps; }

protected:
    void Play() override;

private:
    bool Look();
    Ref<GameObject> _bar;
    Ref<GameObject> _player;
    Ref<GameObject> _clock;
    bool _holding = false;
    /// The rope's pass this pilot already jumped for (turns counted by its passes under the lane).
    float _lastPhase = 0;
    bool _jumpedThisPass = false;
    int _jumps = 0;
};

}  // namespace Game18
