// A screen-space overlay canvas: the root of a UI tree, scaled from a reference resolution.
#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/UIBehaviour.h"

#include <string>

enum class CanvasScaleMode {
    /// One canvas unit is `scaleFactor` pixels.
    ConstantPixelSize,
    /// Scaled so that the reference resolution maps onto the screen (see `matchWidthOrHeight`).
    ScaleWithScreenSize,
};

/// Draws over the 3D scene; canvases draw in increasing `sortingOrder`, ties in hierarchy order, and the
/// one drawn last gets touches first. Its own RectTransform is the whole screen in canvas units, with the
/// pivot in the middle; the canvas object's Transform is placed so that world positions are screen pixels.
/// A canvas below another canvas acts as a plain element of the outer one.
class Canvas : public UIBehaviour {
public:
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    /// Canvas units of the design (portrait phone).
    Vector2 referenceResolution{1080, 1920};
    /// 0 keeps the reference width, 1 the reference height, between blends them on a log scale.
    float matchWidthOrHeight = 0;
    /// Pixels per canvas unit in ConstantPixelSize mode.
    float constantScaleFactor = 1;

    /// A new root object with a RectTransform and a canvas.
    static Canvas* Create(std::string name, int sortingOrder = 0);
    /// Runs layout on every canvas now (positions and grid layouts), as a frame would.
    static void ForceUpdateCanvases();

    /// Pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    /// The canvas size in canvas units.
    Vector2 size() const;
    /// The canvas rect in its own space (pivot in the middle), canvas units.
    Rect rootRect() const;
    Vector2 ScreenToCanvas(Vector2 screenPixels) const;
    Vector2 CanvasToScreen(Vector2 canvasUnits) const;
    /// No canvas above this one.
    bool isRootCanvas() const;
    /// Places the canvas object's Transform for the current screen (done by every layout pass).
    void ApplyRootTransform();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
