// The smash game played by taps on the board.
#pragma once

#include "engine/core/Object.h"
#include "games/common/Autopilot.h"

#include <vector>

class Transform;

namespace Game7 {

/// Sees only what a player sees: the holes on the board and the figures rising in them. Good taps each
/// figure a person's reaction time after it shows; bad taps a hole now and then without looking.
class Game7Autopilot : public Autopilot {
public:
    /// Seconds from a figure showing to the tap (good), drawn afresh for each figure.
    float reactionMin = 0.18f;
    float reactionMax = 0.35f;
    /// Seconds between two blind taps (bad).
    float blindGapMin = 1.5f;
    float blindGapMax = 3.0f;

    int taps() const { return _taps; }

protected:
    void Play() override;

private:
    struct Seen {
        Ref<Transform> hole;
        Ref<Transform> figure;
        float lastY = 0;
        /// When a risen figure is tapped; negative while none is planned.
        double tapAt = -1;
    };

    bool SeeBoard();
    void TapHole(const Transform* hole);

    std::vector<Seen> _holes;
    double _nextBlindTap = 0;
    int _taps = 0;
};

}  // namespace Game7
