// A tap hint on one half of the play screen: bright on the side to tap, dimmed on the other, and a short
// pulse at each tap on its side.
#pragma once

#include "engine/core/Component.h"

class GameObject;

namespace Game10 {

enum class TypeBool { None = 0, True = 1, False = 2 };

class UITapButton : public Component {
public:
    /// The dimming overlay.
    GameObject* _blurObject = nullptr;
    TypeBool _isHighLight = TypeBool::None;

    /// The pulse: from its resting scale (1, or 0.85 dimmed) to 1.15 times that and back, twice.
    void ShowTap();
    /// Bright and full size (only when not already).
    void HightlightTap();
    /// Dimmed and smaller (only when not already).
    void UnHightlightTap();
    bool highlighted() const { return _isHighLight == TypeBool::True; }
};

}  // namespace Game10
