// Small builders for the mini-games' own screens: panels, labels, images and buttons on a canvas.
#pragma once

#include "engine/base/Math.h"
#include "engine/ui/TextAnchor.h"

#include <string>

class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
class Transform;

/// Positions are anchors (fractions of the parent, 0..1) and sizes in canvas units of the 1080 x 1920
/// portrait reference.
namespace UiKit {

/// A screen-space canvas for one game screen.
Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0);
/// An empty element filling its parent (a panel to switch on and off).
RectTransform* MakePanel(const std::string& name, Transform* parent);
/// An element spanning the anchor box [min, max] of its parent.
RectTransform* MakeBox(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax);
/// An element of a fixed size centred on an anchor point of its parent.
RectTransform* MakeAt(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size);
/// A flat image (a disc when `round`); catches no touch.
Image* MakeImage(RectTransform* rect, const Color& color, bool round = false);
Text* MakeText(RectTransform* rect, const std::string& text, float fontSize, const Color& color,
               TextAnchor alignment = TextAnchor::MiddleCenter);
/// A coloured button with a label; the object carries the given name, which the autopilot presses.
Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size,
                   const Color& color, const std::string& label, float fontSize = 56);

}  // namespace UiKit
