// Booster tiles: a rounded orange face over a darker base, a glyph, a label and the "AD" tag.
#include "core/boosters/BoosterKit.h"

#include "core/boosters/UIHolderBooster.h"
#include "core/result/ResultLayout.h"
#include "core/result/ResultWidgets.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

// Reads the look of booster tiles and builds the tiles from it. `Load` starts from the struct's
// defaults and replaces them field by field, so a bad value costs only its own field. `MakeTile`
// puts a darker base and a face with the `Button` into one positioned slot, and `KeepInPlayArea`
// bounds that position with the same base and badge constants, so changing them shifts both the
// drawing and the limits. `SetTileLabel` finds the caption by the object name `MakeTile` gives it,
// so the two names must stay equal.
BoosterButtonDef BoosterButtonDef::Load(const std::string& relative) {
    BoosterButtonDef def;
    Result<Json> loaded = Assets::LoadJson(relative);
    if (!loaded || !loaded->is_object()) {
        Debug::LogWarning("Booster layout '{}' could not be read ({}); the built-in look is used", relative,
                          loaded ? "not an object" : loaded.error());
        return def;
    }
    const Json& j = *loaded;
    // An absent key keeps the default without a log line; only a present value of the wrong type
    // is reported.
    auto number = [&](const char* key, float& field) {
        if (!j.contains(key)) return;
        if (j[key].is_number())
            field = j[key].get<float>();
        else
            Debug::LogWarning("{}: '{}' is not a number; the default is used", relative, key);
    };
    auto color = [&](const char* key, Color& field) {
        if (!j.contains(key)) return;
        // Parsed into a local, so a text that fails to parse cannot leave the field half written.
        Color c;
        if (j[key].is_string() && ParseHexColor(j[key].get<std::string>(), c))
            field = c;
        else
            Debug::LogWarning("{}: '{}' is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"; the default is used",
                              relative, key);
    };
    if (j.contains("size")) {
        const Json& s = j["size"];
        if (s.is_array() && s.size() == 2 && s[0].is_number() && s[1].is_number())
            def.size = {s[0].get<float>(), s[1].get<float>()};
        else
            Debug::LogWarning("{}: 'size' is not [width, height]; the default is used", relative);
    }
    number("cornerRadius", def.cornerRadius);
    number("glyphFontSize", def.glyphFontSize);
    number("labelFontSize", def.labelFontSize);
    number("playBottomInset", def.playBottomInset);
    color("face", def.face);
    color("base", def.base);
    color("text", def.text);
    color("adBadge", def.adBadge);
    color("adBadgeText", def.adBadgeText);
    if (j.contains("labels")) {
        const Json& labels = j["labels"];
        if (!labels.is_object()) {
            Debug::LogWarning("{}: 'labels' is not an object; the scenes' own labels are used", relative);
        } else {
            for (auto it = labels.begin(); it != labels.end(); ++it) {
                // A bad label is dropped alone and the others stay; its booster then gets the
                // scene's label through `LabelFor`.
                if (it->is_string() && it->get<std::string>().size() <= 32)
                    def.labels[it.key()] = it->get<std::string>();
                else
                    Debug::LogWarning("{}: label of '{}' is not a text of at most 32 characters; left out",
                                      relative, it.key());
            }
        }
    }
    return def;
}

// Returns a reference into `labels` or to `fallback` itself, so a temporary passed as `fallback`
// must not be outlived by the result.
const std::string& BoosterButtonDef::LabelFor(const std::string& boosterName,
                                              const std::string& fallback) const {
    auto it = labels.find(boosterName);
    return it == labels.end() ? fallback : it->second;
}

namespace {

/// The darker base shows this far below a tile's face (canvas units). The badge is `kBadgeShare` of the
/// tile's size; its centre sits `kBadgeInset` of its width in from the tile's right edge (inside it, tilt
/// and all) and `kBadgeDrop` of its height below the top, so with its tilt it rises up to `kBadgeRise` of
/// its height above the tile.
constexpr float kBaseDrop = 12;
constexpr Vector2 kBadgeShare{0.46f, 0.26f};
// On a 250-unit tile the badge is 115 wide and its centre lies 64.4 in from the right edge; half
// the width is 57.5, which leaves 6.9 for the tilt.
constexpr float kBadgeInset = 0.56f;
constexpr float kBadgeDrop = 0.1f;
constexpr float kBadgeRise = 0.55f;

}  // namespace

namespace BoosterKit {

// With the default look, x stays within -415 to 415 and y within -723 (-960 + 100 banner + 125
// half tile + 12 base) to 799.25 (960 - 125 - 35.75 badge). A tile asked for at (500, -900) lands
// at (415, -723).
Vector2 KeepInPlayArea(Vector2 p, const BoosterButtonDef& def) {
    constexpr Vector2 kHalfScreen{540, 960};
    const Vector2 half = def.size * 0.5f;
    const float top = half.y + def.size.y * kBadgeShare.y * kBadgeRise;
    const float bottom = half.y + kBaseDrop;
    const float lowest = -kHalfScreen.y + std::max(0.0f, def.playBottomInset) + bottom;
    const float highest = kHalfScreen.y - top;
    Vector2 out = p;
    // `std::clamp` needs its low bound not above its high one. The `max` keeps that true for a
    // tile larger than the free area, which then sticks to the left edge, or below to the lowest
    // allowed y.
    out.x =
        std::clamp(p.x, -kHalfScreen.x + half.x, std::max(-kHalfScreen.x + half.x, kHalfScreen.x - half.x));
    out.y = std::clamp(p.y, lowest, std::max(lowest, highest));
    return out;
}

// Returns the holder already there, so several boosters added to one container share it.
UIHolderBooster* MakeHolder(Transform* container) {
    if (UIHolderBooster* holder = container->gameObject()->GetComponent<UIHolderBooster>()) return holder;
    return container->gameObject()->AddComponent<UIHolderBooster>();
}

Button* MakeTile(Transform* parent, const std::string& name, const std::string& glyph,
                 const std::string& label, Vector2 anchoredPosition, const BoosterButtonDef& def) {
    using namespace ResultWidgets;
    // A radius beyond half the height is cut to that half: 54 stays on a 250-unit tile, but
    // becomes 40 on one 80 high.
    const float radius = std::min(def.cornerRadius, def.size.y * 0.5f);
    RectTransform* slot = Place(name + "_Slot", parent, {0.5f, 0.5f}, def.size);
    slot->SetAnchoredPosition(anchoredPosition);
    RectTransform* under = Fill("Base", slot->transform());
    under->SetAnchoredPosition({0, -kBaseDrop});
    // The base takes no raycasts, which leaves taps to the face and its button.
    Rounded(under, def.base, radius)->raycastTarget = false;
    RectTransform* face = Fill(name, slot->transform());
    Rounded(face, def.face, radius);
    Button* button = face->gameObject()->AddComponent<Button>();

    RectTransform* icon = RectTransform::Create("Glyph", face->transform());
    // The glyph spans 34 to 90 % of the face's height and the caption 4 to 36 %: 85 to 225 and 10
    // to 90 units on a 250-unit tile, so their boxes overlap by 5.
    icon->anchorMin = {0, 0.34f};
    icon->anchorMax = {1, 0.9f};
    icon->sizeDelta = {0, 0};
    Label(icon->transform(), glyph, def.glyphFontSize, def.text, 3, Color{0, 0, 0, 0.45f});
    RectTransform* caption = RectTransform::Create("Caption", face->transform());
    caption->anchorMin = {0, 0.04f};
    caption->anchorMax = {1, 0.36f};
    caption->sizeDelta = {0, 0};
    Text* text =
        Bold(Label(caption->transform(), label, def.labelFontSize, def.text, 2, Color{0, 0, 0, 0.45f}));
    // Lets a long label shrink to 60 % of the authored size, 22.8 for 38, before it runs out of
    // room.
    text->bestFit = true;
    text->minSize = def.labelFontSize * 0.6f;
    text->maxSize = def.labelFontSize;

    const Vector2 badge{def.size.x * kBadgeShare.x, def.size.y * kBadgeShare.y};
    RectTransform* tag = RectTransform::Create("AdTag", face->transform());
    tag->anchorMin = tag->anchorMax = {1, 1};
    tag->sizeDelta = badge;
    tag->SetAnchoredPosition({-badge.x * kBadgeInset, -badge.y * kBadgeDrop});
    tag->transform()->SetLocalRotation(Quat::Euler(0, 0, -8));
    Rounded(tag, def.adBadge, badge.y * 0.5f)->raycastTarget = false;
    Bold(Label(tag->transform(), "AD", badge.y * 0.62f, def.adBadgeText));
    return button;
}

void SetTileLabel(Button* tile, const std::string& label) {
    if (!tile) return;
    if (Transform* caption = tile->transform()->Find("Caption"))
        if (Text* text = caption->gameObject()->GetComponentInChildren<Text>(true)) text->text = label;
}

}  // namespace BoosterKit
