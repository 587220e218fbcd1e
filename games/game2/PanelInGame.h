// The glass bridge's in-game screen: the countdown, the stage, the tutorial hint and the magic-step badge.
#pragma once

#include "ui/PanelBase.h"

#include <string_view>

class GameObject;
class Text;

namespace Game2 {

class PanelInGame : public PanelBase {
public:
    Text* _tmpCountDown = nullptr;
    GameObject* _tutObject = nullptr;
    /// The hint's pointing hand over the middle lane.
    GameObject* _midHandTut = nullptr;
    /// A line of instructions under the clock.
    Text* _tmpHint = nullptr;
    /// Shows how many wrong panes the player may still survive (hidden at 0).
    GameObject* _magicBadge = nullptr;
    Text* _tmpMagic = nullptr;

    void SetTextCountDown(std::string_view str);
    /// The middle hand shows only for three lanes; then the hint comes up.
    void ShowTut(int lane);
    void HideTut();
    void SetHint(std::string_view str);
    void ShowMagicSteps(int count);
};

}  // namespace Game2
