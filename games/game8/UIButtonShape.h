// One shape button: a press the board takes jumps the player to that shape's tile, and the button pulses
// and flashes green.
#pragma once

#include "engine/core/Component.h"
#include "games/game8/Board.h"

class Image;

namespace Game8 {

class UIButtonShape : public Component {
public:
    Image* _img = nullptr;
    /// The shape this button answers.
    TypeShape _id = TypeShape::Triangle;

    /// The button's click (the id is the button's shape value).
    void OnClick(int id);
    /// The pulse after an accepted press is under way.
    bool pulsing() const;
};

}  // namespace Game8
