// The candy game's in-game screen: the countdown board, the hints and the warning of a shaking needle.
#pragma once

#include "ui/PanelBase.h"

#include <string>

class GameObject;
class Text;

namespace Game3 {

class PanelInGame : public PanelBase {
public:
    static PanelInGame* I();

    /// Seconds left, a plain integer; its parent object is the countdown board.
    Text* _tmpCountDown = nullptr;
    /// The hint to tap a case.
    GameObject* _tutObject = nullptr;
    /// The hint to hold a finger down, shown while the needle waits for its first touch.
    GameObject* _tutHoldObject = nullptr;
    /// Shown while the needle shakes.
    GameObject* _warningObject = nullptr;

    void ShowTimeCountDownBoard();
    void SetTextCountDown(const std::string& str);
    void ShowTut();
    void ShowTutHold();
    /// Hides both hints.
    void HideTut();
    void ShowWarning();
    void HideWaring();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Game3
