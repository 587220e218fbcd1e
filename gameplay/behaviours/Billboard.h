// Keeps its object turned the way the main camera looks, so signs and markers always face the player.
#pragma once

#include "engine/core/Component.h"

/// Runs after the frame's updates. The camera rig places the camera after that, so a camera that moves
/// this frame is matched from where it was at the end of the last one.
class Billboard : public Component {
public:
    /// Turn about the vertical only, staying upright (labels on the ground plane).
    bool _yawOnly = false;

protected:
    void LateUpdate() override;
};
