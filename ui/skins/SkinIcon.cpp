// Skin icons: the figure is laid out on a 100-unit square, drawn once grown in ink for the outline, then
// in its colours.
#include "ui/skins/SkinIcon.h"

#include "engine/anim/HumanoidBuilder.h"
#include "engine/base/ProcessState.h"
#include "engine/core/Texture.h"
#include "ui/skins/PixelPainter.h"

#include <map>

namespace {

// Draws a skin's icon from flat shapes and keeps one sprite per skin id. For looks up the id and
// passes the look to Draw, which runs Figure twice with one painter: first in ink with the shapes
// grown, then in colour at normal size. The ink left showing around the second pass is the
// outline. Figure paints from back to front, so the order of its shapes decides what covers what.
constexpr float kUnits = 100;
// In units, not pixels: at 192 pixels the outline is 1.6 * 1.92, about 3 pixels wide.
constexpr float kOutline = 1.6f;
const Color kInk{0.1f, 0.1f, 0.14f, 1};

struct IconCache {
    std::map<int32_t, std::shared_ptr<Sprite>> icons;
    IconCache() {
        // The callback keeps `this`, which relies on the sole instance being the static in Cache()
        // with a fixed address.
        ProcessState::Register([this] { icons.clear(); });
    }
};

IconCache& Cache() {
    static IconCache cache;
    return cache;
}

/// Every shape of the figure; `ink` paints them all in the outline colour.
void Figure(PixelPainter& p, const SkinLook& look, bool ink) {
    const HumanoidDef& def = HumanoidDef::Default();
    const auto pick = [&](const Color& c) { return ink ? kInk : c; };
    const Color skin = pick(def.colors[static_cast<size_t>(HumanoidSlot::Skin)]);
    const Color hair = pick(def.colors[static_cast<size_t>(HumanoidSlot::Hair)]);
    const Color top = pick(look.top), trousers = pick(look.trousers), trim = pick(look.trim);
    const Color hat = pick(look.hatColor);

    p.Ellipse({41, 7}, {8.5f, 4.5f}, trim);
    p.Ellipse({59, 7}, {8.5f, 4.5f}, trim);
    p.Capsule({42, 11}, {43, 34}, 6.5f, trousers);
    p.Capsule({58, 11}, {57, 34}, 6.5f, trousers);
    p.RoundedRect({33, 29}, {67, 41}, 5, trousers);
    p.Capsule({31, 57}, {24, 39}, 5.5f, top);
    p.Capsule({69, 57}, {76, 39}, 5.5f, top);
    p.Circle({23.5f, 35}, 5, skin);
    p.Circle({76.5f, 35}, 5, skin);
    // Painted after the arms and hips to cover the shoulder joints and the trousers' upper edge.
    p.RoundedRect({31, 36}, {69, 64}, 10, top);
    // The number panel, like the eyes below, lies inside the body, where the colour pass would
    // cover its ink anyway.
    if (!ink) {
        p.RoundedRect({40, 44}, {60, 56}, 2, Color{0.97f, 0.97f, 0.97f, 1});
        // Three digits take 15.75 units and fit the 20-unit panel; four would take 21.375 and
        // spill over its sides.
        p.Digits(look.number, {50, 50}, 1.5f, kInk);
    }
    p.Circle({50, 76}, 13.5f, skin);
    // These hats take the place of the hair, which spans x 35.8 to 64.2 and would stick out beside
    // the bucket's crown at 38 to 62.
    if (look.hat != HatKind::Cap && look.hat != HatKind::Beanie && look.hat != HatKind::Bucket)
        p.Ellipse({50, 83.5f}, {14.2f, 8}, hair);
    if (!ink) {
        p.Ellipse({44.5f, 73}, {1.7f, 2.3f}, kInk);
        p.Ellipse({55.5f, 73}, {1.7f, 2.3f}, kInk);
    }

    const Color accent = trim;
    switch (look.hat) {
        case HatKind::None:
            break;
        case HatKind::Cap:
            p.Ellipse({50, 84}, {15, 9.5f}, hat);
            p.RoundedRect({50, 79}, {71, 83.5f}, 2, accent);
            break;
        case HatKind::Beanie:
            p.Ellipse({50, 85}, {15, 12}, hat);
            p.Circle({50, 98}, 3.5f, accent);
            p.RoundedRect({35, 78}, {65, 85}, 3, accent);
            break;
        case HatKind::Bucket:
            p.RoundedRect({38, 82}, {62, 95}, 4, hat);
            p.RoundedRect({38, 84}, {62, 87.5f}, 0, accent);
            p.RoundedRect({30, 79.5f}, {70, 84}, 2, hat);
            break;
        case HatKind::Headband:
            p.RoundedRect({36, 79}, {64, 84}, 2, hat);
            p.RoundedRect({47, 80}, {53, 83}, 1, accent);
            break;
        case HatKind::Bow:
            p.Triangle({62, 89}, {71, 95}, {71, 83}, hat);
            p.Triangle({62, 89}, {53, 95}, {53, 83}, hat);
            // The knot comes last to hide the point where the two triangles meet.
            p.Circle({62, 89}, 2.6f, accent);
            break;
        case HatKind::Crown:
            p.Triangle({39, 92}, {45, 92}, {41, 99}, hat);
            p.Triangle({47, 92}, {53, 92}, {50, 100}, hat);
            p.Triangle({55, 92}, {61, 92}, {59, 99}, hat);
            // The band reaches up to 93 and the spikes start at 92, so the overlap leaves no gap
            // between them.
            p.RoundedRect({39, 85}, {61, 93}, 1, hat);
            p.Circle({50, 89}, 2, accent);
            break;
        case HatKind::TopHat:
            p.RoundedRect({40, 86}, {60, 99}, 1.5f, hat);
            p.RoundedRect({40, 87}, {60, 90.5f}, 0, accent);
            p.RoundedRect({33, 84}, {67, 87.5f}, 1.5f, hat);
            break;
        case HatKind::Horns:
            p.Triangle({38, 83}, {45, 86}, {32, 97}, hat);
            p.Triangle({62, 83}, {55, 86}, {68, 97}, hat);
            break;
        case HatKind::Halo:
            p.Ring({50, 96}, {12, 3}, 2.2f, hat);
            break;
    }
}

}  // namespace

namespace SkinIcon {

std::shared_ptr<Sprite> Draw(const SkinLook& look, int pixels) {
    auto tex = std::make_shared<Texture2D>(pixels, pixels);
    tex->name = "skin_icon_" + std::to_string(look.id);
    // Painting blends over what is there, so the background has to be clear before the first
    // shape.
    tex->Fill(Color::Clear());
    PixelPainter painter(*tex, kUnits);
    painter.grow = kOutline;
    Figure(painter, look, true);
    // Without this reset the colour pass would be as large as the ink and cover the outline.
    painter.grow = 0;
    Figure(painter, look, false);
    tex->Apply();
    auto sprite = Sprite::FromTexture(tex);
    sprite->name = tex->name;
    return sprite;
}

std::shared_ptr<Sprite> For(int32_t id) {
    auto& icons = Cache().icons;
    if (auto it = icons.find(id); it != icons.end()) return it->second;
    // An unknown id gets a default look under the requested id, and its icon is cached like the
    // others.
    SkinLook fallback;
    fallback.id = id;
    const SkinLook* look = SkinLooks::Find(id);
    auto sprite = Draw(look ? *look : fallback);
    icons[id] = sprite;
    return sprite;
}

}  // namespace SkinIcon
