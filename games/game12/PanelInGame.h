// The escape's play screen: the countdown board, the hint shown until play starts, the stick.
#pragma once

#include "ui/PanelBase.h"

class GameObject;
class Joystick;
class Text;

namespace Game12 {

class PanelInGame : public PanelBase {
public:
    /// The countdown's text; its parent is the board.
    Text* tmpCountDown = nullptr;
    GameObject* tutObject = nullptr;
    Joystick* joystick = nullptr;

    void ShowTut();
    void HideTut();
    void ShowTimeCountDownBoard();
    /// Whole seconds; only a change touches the text.
    void SetTextCountDown(float seconds);
};

}  // namespace Game12
