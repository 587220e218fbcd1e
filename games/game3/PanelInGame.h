// The candy game's in-game screen: the countdown board, the hints and the warning of a shaking needle.
#pragma once

#include "games/common/SceneInstance.h"
#include "ui/PanelBase.h"

#include <string_view>

class GameObject;
class Text;

namespace Game3 {

class PanelInGame : public SceneSingleton<PanelInGame, PanelBase> {
public:
    /// Seconds left, a plain integer; its parent object is the countdown board.
    Text* _tmpCountDown = nullptr;
    /// The hint to tap a case.
    GameObject* _tutObject = nullptr;
    /// The hint to hold a finger down, shown while the needle waits for its first touch.
    GameObject* _tutHoldObject = nullptr;
    /// Shown while the needle shakes.
    GameObject* _warningObject = nullptr;

    void ShowTimeCountDownBoard();
    void SetTextCountDown(std::string_view str);
    void ShowTut();
    void ShowTutHold();
    /// Hides both hints.
    void HideTut();
    void ShowWarning();
    void HideWaring();
};

}  // namespace Game3
