// The marker in front of the climber: it looks at the wall ahead and shows whether the blade will hold
// there (wall) or not (stone).
#pragma once

#include "engine/core/Component.h"

#include <cstdint>

class GameObject;

namespace Game11 {

class StickTarget : public Component {
public:
    /// Layers the look ahead meets.
    uint32_t _layerCheck = 0;
    /// Shown over stone, and over wall.
    GameObject* _xObject = nullptr;
    GameObject* _oObject = nullptr;
    /// What the marker draws (shown while it is on).
    GameObject* _visual = nullptr;
    bool _isActive = false;
    bool _isCanStick = false;

    /// On or off; its drawing follows.
    void SetActive(bool b);
    bool IsCanStick() const { return _isCanStick; }

    /// One look at the wall: the marker's depth, and wall or stone from the tag of what it meets.
    void Look();

protected:
    void Update() override;
};

}  // namespace Game11
