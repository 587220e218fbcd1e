// Builders for game screens.
#include "games/common/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"

namespace UiKit {

// Builds interface elements in code by creating a rect under a parent, setting its anchors and
// size, and adding the component that draws or reacts. The rect builders come first in the chain:
// MakeImage and MakeText add to a rect made by one of them, and MakeButton combines MakeAt,
// MakePanel and MakeText.
Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    return Canvas::Create(name, sortingOrder);
}

RectTransform* MakePanel(const std::string& name, Transform* parent) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Stretch();
    return rt;
}

// With sizeDelta at zero the element is exactly its anchor box and scales with the parent: (0.1,
// 0.2) to (0.9, 0.3) of 1080 x 1920 is 864 x 192.
RectTransform* MakeBox(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = {0, 0};
    return rt;
}

// Both anchors meet in one point, so sizeDelta is the whole size and does not follow the parent.
RectTransform* MakeAt(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->anchorMin = anchor;
    rt->anchorMax = anchor;
    rt->sizeDelta = size;
    return rt;
}

Image* MakeImage(RectTransform* rect, const Color& color, bool round) {
    Image* img = rect->gameObject()->AddComponent<Image>();
    img->color = color;
    img->raycastTarget = false;
    if (round) img->sprite = UiSprites::Circle();
    return img;
}

Text* MakeText(RectTransform* rect, const std::string& text, float fontSize, const Color& color,
               TextAnchor alignment) {
    Text* t = rect->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->outlineColor = Color{0, 0, 0, 0.55f};
    // The outline grows with the text: size 56 gets a width of 3.36.
    t->outlineWidth = fontSize * 0.06f;
    return t;
}

Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size,
                   const Color& color, const std::string& label, float fontSize) {
    RectTransform* rt = MakeAt(name, parent, anchor, size);
    // Added directly and not through MakeImage, which turns raycastTarget off; this image has to
    // receive the press.
    Image* img = rt->gameObject()->AddComponent<Image>();
    img->color = color;
    Button* button = rt->gameObject()->AddComponent<Button>();
    if (!label.empty()) {
        RectTransform* text = MakePanel("Label", rt->transform());
        MakeText(text, label, fontSize, Color::White());
    }
    return button;
}

}  // namespace UiKit
