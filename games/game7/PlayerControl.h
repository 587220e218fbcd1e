// The player's taps on the board: a ray from the camera through the press, the hammer on the hit hole.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "games/common/SceneInstance.h"

#include <cstdint>

class Camera;

namespace Game7 {

class HammerControl;

class PlayerControl : public SceneSingleton<PlayerControl> {
public:
    /// World offset from the hit hole's centre to the hammer.
    Vector3 _hammerOffset{0.9f, 1.2f, -0.2f};
    HammerControl* _hammerControl = nullptr;
    /// Layers a tap's ray may hit.
    uint32_t _layerSelect = 0;
    bool _isActive = false;
    Camera* _camera = nullptr;

    void Active() { _isActive = true; }
    void DeActive() { _isActive = false; }

protected:
    void Awake() override;
    void Update() override;

private:
    /// The ray of one press point: an open hole under it is hit.
    void TapAt(Vector2 screenPoint);
};

}  // namespace Game7
