// The team race played by taps alone, from what is on the screen: the throw button and the arrow.
#pragma once

#include "engine/core/Object.h"
#include "games/common/Autopilot.h"

namespace Game16 {

/// Good taps the throw button when the swinging arrow is about to point along the throw (allowing for
/// the two frames a tap takes); bad taps it when the arrow points high, so every stone flies over.
class Game16Autopilot : public Autopilot {
public:
    /// Seconds between two throws of one finger.
    float tapGap = 0.6f;
    int throws() const { return _throws; }

protected:
    void Play() override;

private:
    Ref<GameObject> _pivot;
    float _lastAngle = 0;
    bool _haveLast = false;
    double _nextTap = 0;
    int _throws = 0;
};

}  // namespace Game16
