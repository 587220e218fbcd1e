// Small builders for the mini-games' own screens: panels, labels, images and buttons on a canvas.
#pragma once

#include "engine/base/Math.h"
#include "engine/ui/TextAnchor.h"

#include <string>
#include <string_view>

class Button;
class FieldVisitor;
class Canvas;
class Image;
class RectTransform;
class Text;
class Transform;

/// The mini-games' screens' shared look (the play HUD, a home's booster row), from
/// assets/games/common/hud.json.
struct HudDef {
    static constexpr const char* kFile = "games/common/hud.json";
    /// Lowest opacity of a backing under a hint: below it the scene shows through the text.
    static constexpr float kMinBackingAlpha = 0.6f;
    /// Behind every hint, clock and warning text; its alpha is kept at kMinBackingAlpha or more.
    Color backing{0.04f, 0.04f, 0.09f, 0.75f};
    /// Canvas units between neighbouring pre-game booster tiles on a home (see HomeBoosterRow).
    float homeTileGap = 20;

    /// The shipped look, read once per engine.
    static const HudDef& Current();
};
void Fields(HudDef& d, FieldVisitor& v);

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
/// A backing of the shared colour on `rect` (a hint's, a clock's); catches no touch.
Image* MakeBacking(RectTransform* rect);
/// A hint: the box [min, max] of `parent` named `name`, on the shared backing, with `text` on it; neither
/// catches a touch. Returns the text, to change it later.
Text* MakeHint(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
               const std::string& text, float fontSize, const Color& color = Color::White());
/// A coloured button with a label; the object carries the given name, which the autopilot presses.
Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size,
                   const Color& color, const std::string& label, float fontSize = 56);
/// Lays `text` out once with every character of `chars` (at its size on its canvas now) and puts its own
/// text back, so the glyphs a changing text will show are in the font atlas before play: the atlas packs
/// a glyph on first use, which allocates. Call it once the text's panel is shown.
void WarmGlyphs(Text* text, std::string_view chars);
/// Lays out every text under `panel`, shown or not, so a panel first shown in play packs no glyph then.
void WarmPanelGlyphs(Transform* panel);
/// The characters of a level clock.
inline constexpr std::string_view kClockGlyphs = "0123456789:";

}  // namespace UiKit
