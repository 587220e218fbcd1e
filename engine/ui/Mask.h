// Clips the children of its object to the object's rect (screen-aligned bounds), in drawing and touches.
#pragma once

#include "engine/ui/UIBehaviour.h"

class Mask : public UIBehaviour {
public:
    /// Draws the object's own graphic; off, it still catches touches but shows nothing.
    bool showMaskGraphic = true;
};
