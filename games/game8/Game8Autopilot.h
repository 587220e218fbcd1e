// The shape-row game played by the shape buttons alone, from the marks a player sees on the board.
#pragma once

#include "engine/core/Object.h"
#include "games/common/Autopilot.h"

#include <string>
#include <vector>

class Transform;

namespace Game8 {

/// Watches the row ahead of the player appear; once it stands at full size and a person would have taken
/// it in, good presses the button of the shape whose mark is green, bad presses another shape.
class Game8Autopilot : public Autopilot {
public:
    /// Seconds from the row standing at full size to the press.
    float reactionSeconds = 0.45f;
    /// Seconds after a press the player did not jump on before pressing again.
    float retrySeconds = 0.4f;

    /// Shape presses sent so far.
    int shapePresses() const { return _shapePresses; }

protected:
    void Play() override;

private:
    bool SeeBoard();
    /// Index of the first row ahead of the player, or -1.
    int RowAhead() const;
    /// The row's tiles all stand at the largest size any tile has shown.
    bool RowShown(int row);
    /// The shape (0..2) whose visible mark on the row is green (`green`) or not; -1 when none shows.
    int ShapeOnRow(int row, bool green) const;
    void PressShape(int shape);

    std::vector<Ref<Transform>> _rows;
    Ref<Transform> _player;
    float _largestTile = 0;
    int _seenRow = -1;
    double _seenAt = 0;
    int _pressedRow = -1;
    double _pressedAt = -1e9;
    float _pressedFromZ = 0;
    int _shapePresses = 0;
    std::vector<std::string> _buttons;
};

}  // namespace Game8
