// A ready-made scene for drawing tests, the drawing benchmark and demos: a playground floor, a crowd of
// fifty toy figures, a light and a camera.
#pragma once

#include "engine/base/Math.h"

#include <vector>

class Camera;
class Light;
class Transform;

struct RenderShowcase {
    Camera* camera = nullptr;
    Light* light = nullptr;
    /// Root of each figure (feet at its position) and its tracksuit colour.
    std::vector<Transform*> figures;
    std::vector<Color> figureColors;
    /// Height of a figure's chest above its feet (world units): a point well inside the body.
    float chestHeight = 0.6f;
    /// The ground the camera sees at the bottom of the screen.
    Color floorColor;
    Color skyColor;
};

/// Builds the showcase into the scene being built (or the active scene); the same layout every time.
RenderShowcase BuildRenderShowcase();
