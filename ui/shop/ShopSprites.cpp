// Shop sprites painted on 96-unit squares (1 unit = 1 pixel), sliced where they stretch.
#include "ui/shop/ShopSprites.h"

#include "engine/base/ProcessState.h"
#include "ui/skins/PixelPainter.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <string>

namespace {

// Paints the shop's buttons, panels and icons into small textures and keeps each finished sprite
// for reuse. Each public function hands Make a key, a slice border and a painting lambda, and Make
// runs the lambda only when the cache has no sprite under that key. Shapes cover what was painted
// before them, so the order of calls inside a lambda decides what stays visible.
constexpr int kSize = 96;

struct SpriteCache {
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    SpriteCache() {
        // The callback holds this object's address, which stays valid because the cache is a
        // static inside Make.
        ProcessState::Register([this] { sprites.clear(); });
    }
};

// The key must hold every value that changes the picture, since a cached sprite is returned
// without painting. Components are rounded to three decimals, so 0.5001 and 0.5002 share one
// sprite.
std::string Key(const char* kind, const Color& a, const Color& b) {
    return fmt::format("{}:{:.3f},{:.3f},{:.3f},{:.3f}/{:.3f},{:.3f},{:.3f},{:.3f}", kind, a.r, a.g, a.b, a.a,
                       b.r, b.g, b.b, b.a);
}

/// The cached sprite under `key`, painted by `paint` on first use; `border` in pixels for slicing.
std::shared_ptr<Sprite> Make(const std::string& key, float border,
                             const std::function<void(PixelPainter&)>& paint) {
    static SpriteCache cache;
    // Creates an empty slot when the key is new; the map keeps this reference valid while the
    // sprite is painted.
    auto& slot = cache.sprites[key];
    if (slot) return slot;
    auto tex = std::make_shared<Texture2D>(kSize, kSize);
    tex->name = "shop/" + key;
    tex->Fill(Color::Clear());
    PixelPainter painter(*tex, static_cast<float>(kSize));
    paint(painter);
    tex->Apply();
    slot = Sprite::FromTexture(tex);
    slot->name = tex->name;
    slot->border = Vector4(border);
    return slot;
}

Color Darker(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace

namespace ShopSprites {

std::shared_ptr<Sprite> Button(const Color& bottom, const Color& top) {
    return Make(Key("button", bottom, top), 38, [=](PixelPainter& p) {
        // The dark lip reaches down to y 0 while the face starts at 9, which leaves a 9-unit edge
        // showing under the button.
        p.RoundedRect({0, 0}, {96, 90}, 34, Darker(bottom, 0.72f));
        p.RoundedRect({0, 9}, {96, 96}, 34, bottom, top);
        // The gloss strip lies at y 74 to 84, inside the top 38-pixel border (58 to 96), so
        // slicing does not stretch its height.
        p.RoundedRect({14, 74}, {82, 84}, 5, Color{1, 1, 1, 0.22f});
    });
}

std::shared_ptr<Sprite> Panel() {
    return Make("panel", 40, [](PixelPainter& p) { p.RoundedRect({0, 0}, {96, 96}, 38, Color::White()); });
}

std::shared_ptr<Sprite> Backdrop(const Color& bottom, const Color& top) {
    return Make(Key("backdrop", bottom, top), 40, [=](PixelPainter& p) {
        p.RoundedRect({0, 0}, {96, 96}, 38, bottom, top);
        p.RoundedRectRing({0, 0}, {96, 96}, 38, 5, Color{1, 1, 1, 0.35f});
    });
}

std::shared_ptr<Sprite> Frame() {
    return Make("frame", 36, [](PixelPainter& p) {
        p.RoundedRectRing({0, 0}, {96, 96}, 30, 10, Color::White());
    });
}

std::shared_ptr<Sprite> Lock() {
    return Make("lock", 0, [](PixelPainter& p) {
        const Color ink{0.14f, 0.14f, 0.2f, 1};
        // The first pass paints both shapes 4 units larger in ink; grow must return to 0 before
        // the coloured pass, or that pass would cover the outline.
        p.grow = 4;
        p.Ring({48, 60}, {19, 22}, 10, ink);
        p.RoundedRect({18, 6}, {78, 58}, 10, ink);
        p.grow = 0;
        p.Ring({48, 60}, {19, 22}, 10, Color{0.75f, 0.77f, 0.82f, 1});
        p.RoundedRect({18, 6}, {78, 58}, 10, Color{0.95f, 0.7f, 0.12f, 1}, Color{1.0f, 0.86f, 0.3f, 1});
        p.Circle({48, 36}, 7, ink);
        p.Triangle({48, 38}, {42, 16}, {54, 16}, ink);
    });
}

std::shared_ptr<Sprite> Check() {
    return Make("check", 0, [](PixelPainter& p) {
        p.Circle({48, 48}, 46, Color::White());
        p.Circle({48, 48}, 40, Color{0.16f, 0.72f, 0.32f, 1});
        // Both strokes share the point (42, 34), where their round ends merge into the tick's
        // corner.
        p.Capsule({27, 50}, {42, 34}, 7, Color::White());
        p.Capsule({42, 34}, {70, 64}, 7, Color::White());
    });
}

std::shared_ptr<Sprite> Close() {
    return Make("close", 0, [](PixelPainter& p) {
        // The dark disc spans y 0 to 92 and the bright one 6 to 94, so the dark one shows as a
        // shadow at the bottom.
        p.Circle({48, 46}, 46, Color{0.62f, 0.1f, 0.14f, 1});
        p.Circle({48, 50}, 44, Color{0.92f, 0.24f, 0.3f, 1});
        p.Capsule({32, 34}, {64, 66}, 7, Color::White());
        p.Capsule({32, 66}, {64, 34}, 7, Color::White());
    });
}

std::shared_ptr<Sprite> AdScreen() {
    return Make("ad", 0, [](PixelPainter& p) {
        p.RoundedRect({4, 14}, {92, 82}, 14, Color::White());
        p.Triangle({38, 30}, {38, 66}, {66, 48}, Color{0.1f, 0.6f, 0.28f, 1});
        p.RoundedRect({30, 4}, {66, 12}, 4, Color::White());
    });
}

}  // namespace ShopSprites
