// Shapes and buttons of the end-of-level screens.
#include "core/result/ResultWidgets.h"

#include "engine/base/ProcessState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Texture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"
#include "ui/home/HomeSprites.h"

#include <algorithm>

namespace ResultWidgets {

namespace {
// The engine's disc is 128 pixels across: a border of 63 on each side leaves a two-pixel middle to stretch.
constexpr float kDiscBorder = 63;

// Holds the one nine-sliced disc that RoundedSprite hands out. The callback registered with
// ProcessState only drops the sprite; the next RoundedSprite call finds the pointer empty and
// builds it again.
struct Cache {
    std::shared_ptr<Sprite> rounded;
    Cache() {
        ProcessState::Register([this] { rounded.reset(); });
    }
};
Cache& TheCache() {
    // Built on the first call, so the reset callback is registered once, and its captured `this`
    // stays valid because the object is static.
    static Cache cache;
    return cache;
}
}  // namespace

std::shared_ptr<Sprite> RoundedSprite() {
    Cache& cache = TheCache();
    if (cache.rounded) return cache.rounded;
    std::shared_ptr<Sprite> disc = UiSprites::Circle();
    // Works on a copy: the border and name set below must not change the disc that UiSprites
    // handed out.
    auto sprite = std::make_shared<Sprite>(*disc);
    sprite->border = {kDiscBorder, kDiscBorder, kDiscBorder, kDiscBorder};
    sprite->name = "rounded";
    cache.rounded = sprite;
    return sprite;
}

RectTransform* Place(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size) {
    RectTransform* rt = RectTransform::Create(name, parent);
    // With both anchors on one point, sizeDelta is the size itself, not an amount added to the
    // parent's size.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    return rt;
}

RectTransform* Fill(const std::string& name, Transform* parent) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Stretch();
    return rt;
}

Image* Rounded(RectTransform* rt, const Color& color, float radius) {
    Image* img = rt->gameObject()->AddComponent<Image>();
    img->sprite = RoundedSprite();
    img->type = ImageType::Sliced;
    // The multiplier shrinks the 63-pixel border to the wanted radius: a radius of 21 gives 3, so
    // the corners draw at a third of their size. Radii below 1 count as 1, which also keeps zero
    // out of the division.
    img->pixelsPerUnitMultiplier = kDiscBorder / std::max(radius, 1.0f);
    img->color = color;
    return img;
}

Image* Flat(RectTransform* rt, const Color& color) {
    Image* img = rt->gameObject()->AddComponent<Image>();
    img->color = color;
    return img;
}

Text* Label(Transform* parent, const std::string& text, float fontSize, const Color& color, float outline,
            const Color& outlineColor) {
    RectTransform* rt = Fill("Label", parent);
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    t->wrap = false;
    t->outlineWidth = outline;
    t->outlineColor = outlineColor;
    return t;
}

// Hands back the same label, so it can wrap a Label call in one expression, as the "AD" tag does.
Text* Bold(Text* text) {
    text->font = Font::DefaultBold();
    return text;
}

Button* MakeButton(Transform* parent, const std::string& name, const std::string& label,
                   const ResultButtonDef& def, ButtonLook look, bool rewarded,
                   const ResultLayoutDef& layout) {
    // A radius above half the height would make the corners overlap. With a corner radius of 40
    // and a height of 60, the button gets 30 and its ends become half circles.
    const float radius = std::min(layout.buttonCornerRadius, def.size.y * 0.5f);
    Color face = Color::Clear(), base = Color::Clear();
    if (look == ButtonLook::Primary) {
        face = layout.primary;
        base = layout.primaryShadow;
    } else if (look == ButtonLook::Secondary) {
        face = layout.secondary;
        base = layout.secondaryShadow;
    }
    // The slot holds the base and the face, so that a panel animation moves them together.
    RectTransform* slot = Place(name + "_Slot", parent, {0.5f, def.y}, def.size);
    if (look != ButtonLook::Plain) {
        // Created before the face, so it draws behind it; shifted down by shadowDepth, it shows as
        // a darker strip below. It takes no touches, so that strip is not part of the button.
        RectTransform* under = Fill("Base", slot->transform());
        under->SetAnchoredPosition({0, -layout.shadowDepth});
        Rounded(under, base, radius)->raycastTarget = false;
    }
    RectTransform* rt = Fill(name, slot->transform());
    // The plain look still needs an image: a fully transparent one draws nothing but gives the
    // button an area to catch touches.
    if (look == ButtonLook::Plain)
        Flat(rt, Color::Clear());
    else
        Rounded(rt, face, radius);
    Button* button = rt->gameObject()->AddComponent<Button>();
    const Color labelColor = look == ButtonLook::Plain ? layout.text.WithAlpha(0.85f) : layout.text;
    Text* text = Label(rt->transform(), label, def.fontSize, labelColor, look == ButtonLook::Plain ? 0 : 3,
                       layout.textOutline);
    if (look != ButtonLook::Plain) Bold(text);
    if (rewarded) {
        // The tag sits on the face's upper right corner, tilted, reaching a little past the edge.
        RectTransform* tag = RectTransform::Create("AdTag", rt->transform());
        tag->anchorMin = tag->anchorMax = {1, 1};
        tag->sizeDelta = layout.badgeSize;
        // The offset is measured from the face's corner to the tag's centre. A 100 by 40 tag sits
        // 35 left and 6 down, so before the tilt it reaches 15 past the right edge and 14 above
        // the top.
        tag->SetAnchoredPosition({-layout.badgeSize.x * 0.35f, -layout.badgeSize.y * 0.15f});
        tag->transform()->SetLocalRotation(Quat::Euler(0, 0, -8));
        Rounded(tag, layout.adBadge, layout.badgeSize.y * 0.5f)->raycastTarget = false;
        Bold(Label(tag->transform(), "AD", layout.badgeFontSize, layout.adBadgeText));
    }
    return button;
}

RectTransform* CoinMark(Transform* parent, Vector2 anchor, float diameter, const ResultLayoutDef&) {
    RectTransform* coin = Place("Coin", parent, anchor, {diameter, diameter});
    Image* img = coin->gameObject()->AddComponent<Image>();
    img->sprite = HomeSprites::Coin();
    img->preserveAspect = true;
    img->raycastTarget = false;
    return coin;
}

}  // namespace ResultWidgets
