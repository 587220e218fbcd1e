// The glass bridge played by taps alone: it watches the safe panes light up in the preview and taps a pane
// of the lit row once the player stands.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "games/common/Autopilot.h"

#include <vector>

class GameObject;
class MeshRenderer;

namespace Game2 {

/// Sees only what a player sees: the panes on screen and their glow. Good remembers the preview and taps
/// the pane it saw glow, after a short reaction; bad guesses a pane of the lit row and dawdles before each
/// tap.
class Game2Autopilot : public Autopilot {
public:
    /// Seconds from a row lighting up to the tap: good reacts, bad dawdles (drawn per row).
    float reactionSeconds = 0.3f;
    Vector2 dawdleSeconds{2.2f, 3.2f};
    /// Seconds a tap may go unanswered (the row still lit, nobody jumping) before tapping again.
    float retrySeconds = 2.0f;

    /// Lane remembered as safe for each row (-1: never seen glowing).
    const std::vector<int>& remembered() const { return _remembered; }

protected:
    void Play() override;

private:
    struct Pane {
        Ref<GameObject> object;
        Ref<MeshRenderer> renderer;
    };
    void LookForPanes();
    void Watch();
    /// The row whose panes show the lit colour, or -1.
    int LitRow() const;
    int ChooseLane(int row);
    void TapPane(const Pane& pane);

    std::vector<std::vector<Pane>> _rows;
    std::vector<int> _remembered;
    int _litRow = -1;
    double _litSince = 0;
    int _tappedRow = -1;
    double _tappedAt = 0;
    float _wait = 0;
};

}  // namespace Game2
