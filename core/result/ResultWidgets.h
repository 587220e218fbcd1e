// Drawing blocks of the end-of-level screens, made of colour, shape and text only: rounded faces,
// buttons with a darker base and an "AD" tag, labels, the coin mark.
#pragma once

#include "core/result/ResultLayout.h"
#include "engine/base/Math.h"

#include <memory>
#include <string>

class Button;
class Image;
class RectTransform;
class Text;
class Transform;
struct Sprite;

namespace ResultWidgets {

/// A white disc nine-sliced so that any rect drawn with it gets round corners.
std::shared_ptr<Sprite> RoundedSprite();

/// A rect whose centre sits at `anchor` (fractions of the parent) with a fixed size (canvas units).
RectTransform* Place(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size);
/// A rect filling its parent.
RectTransform* Fill(const std::string& name, Transform* parent);

/// A rounded face of `color` on the object; `radius` in canvas units.
Image* Rounded(RectTransform* rt, const Color& color, float radius);
/// A flat face of `color` on the object (touch-catching unless switched off).
Image* Flat(RectTransform* rt, const Color& color);

/// A centred label filling `parent`, outlined when `outline` > 0; it never catches touches.
Text* Label(Transform* parent, const std::string& text, float fontSize, const Color& color, float outline = 0,
            const Color& outlineColor = Color::Black());

/// Sets the label in the bold face; returns it.
Text* Bold(Text* text);

enum class ButtonLook { Primary, Secondary, Plain };

/// A button named `name` (the name tests press) centred at (0.5, def.y) of `parent`: a face in the look's
/// colour over a darker base, the label, and an "AD" tag when `rewarded`. Face and base sit in a slot
/// object (`name` + "_Slot", the button's parent) that animations can scale.
Button* MakeButton(Transform* parent, const std::string& name, const std::string& label,
                   const ResultButtonDef& def, ButtonLook look, bool rewarded, const ResultLayoutDef& layout);

/// The coin of every screen, `diameter` canvas units, centred at `anchor` of `parent`.
RectTransform* CoinMark(Transform* parent, Vector2 anchor, float diameter, const ResultLayoutDef& layout);

}  // namespace ResultWidgets
