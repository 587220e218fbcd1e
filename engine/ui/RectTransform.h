// Rectangle layout of a UI object relative to its parent: anchors, pivot, anchored position and size.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <string>

class Canvas;
class GameObject;

/// Sits next to the object's Transform and keeps the Transform's local position in step: the anchored
/// position is the pivot's offset from the anchor reference point in the parent rect, in canvas units.
/// A write to the Transform's local position (a tween, a shake) is read back as a new anchored position.
/// Under a canvas, world positions are screen pixels (origin bottom-left), as for an overlay canvas.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    /// Fractions (0..1) of the parent rect where the lower-left and upper-right anchors sit.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    /// Fraction of this rect that the position refers to and that rotation and scale turn about.
    Vector2 pivot{0.5f, 0.5f};
    /// Size beyond the anchors' span, canvas units (the size itself when both anchors coincide).
    Vector2 sizeDelta{100, 100};

    /// A new active object with a RectTransform under `parent` (null: scene root).
    static RectTransform* Create(std::string name, Transform* parent = nullptr);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    /// The anchored position with the local z.
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 p);

    /// This rect in its own space: the pivot is the origin; canvas units.
    Rect rect() const;
    /// Sets `sizeDelta` so that the rect gets `size` along `axis` with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Both axes at once.
    void SetSize(Vector2 size);
    /// Anchors at one edge of the parent, `inset` from it, `size` long (canvas units).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    /// Anchors on the parent's corners with no offsets: fills the parent.
    void Stretch();

    /// Pivot in screen pixels (z: the local z chain).
    Vector3 position() const;
    /// Moves the pivot to a screen point (pixels); z becomes the local z.
    void SetPosition(Vector3 screen);
    /// Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    /// The bounding box of the corners, screen pixels.
    Rect screenRect() const;
    /// This rect's space to screen pixels.
    Matrix4x4 localToScreenMatrix() const;
    /// A screen point in this rect's space; false when the rect is collapsed (zero scale).
    bool ScreenToLocalPoint(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    /// The root canvas above (or on) this object.
    Canvas* canvas() const;

    // Layout pass (used by the UI system's walk, which already knows the parent rect).
    /// The rect this one would have inside a parent rect (canvas units, parent's space).
    Rect RectIn(const Rect& parentRect) const;
    /// Writes the Transform's local position for that parent rect, first taking in any outside write.
    void SyncLocalPosition(const Rect& parentRect);
    /// Sets the anchored position for a known parent rect (layout groups), without walking the parents.
    void SetAnchoredPosition3DIn(Vector3 p, const Rect& parentRect);

private:
    Vector2 AnchorReference(const Rect& parentRect) const;
    /// The rect of the nearest ancestor with a RectTransform (the screen in pixels when there is none),
    /// with every ancestor's local position brought up to date.
    Rect ParentRectSynced() const;
    /// Own rect with the local positions of this object and its ancestors up to date.
    Rect SyncChain() const;
    void AdoptOutsideWrite(const Rect& parentRect) const;

    mutable Vector3 anchored_{0, 0, 0};
    mutable Vector3 written_{0, 0, 0};  // the local position this component last wrote
};
