// Painted sprites: shapes as signed distances in texture pixels, each edge smoothed over one pixel.
#include "ui/home/HomeSprites.h"

#include "engine/base/ProcessState.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace {

constexpr float kPi = 3.14159265358979f;

/// Colour of the shape at a pixel centre (texture pixels, y up); alpha 0 outside.
using Painter = std::function<Color(Vector2)>;

// Calls `paint` once per pixel with the pixel's centre, hence the added 0.5: pixel 0 is sampled at
// 0.5. `border` is applied equally to the four sides, and 0 leaves the sprite without one.
std::shared_ptr<Sprite> Paint(const char* name, int w, int h, const Painter& paint, float border = 0) {
    auto tex = std::make_shared<Texture2D>(w, h);
    tex->name = name;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            tex->SetPixel(x, y, paint({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}));
    tex->Apply();
    auto sprite = Sprite::FromTexture(tex);
    sprite->name = name;
    sprite->border = {border, border, border, border};
    return sprite;
}

// Signed distances in pixels: negative inside.
float Disc(Vector2 p, Vector2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

// `half` is the full half size with the rounding included. For half {46, 40} and radius 12, the
// middle of the right side gives q = (12, -28) and a distance of 12 + 0 - 12 = 0, on the edge. The
// sharp corner gives q = (12, 12) and about 17 - 12 = 5, outside. The centre gives -40.
float RoundBox(Vector2 p, Vector2 centre, Vector2 half, float radius) {
    const Vector2 q = glm::abs(p - centre) - half + Vector2(radius);
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Ring(Vector2 p, Vector2 centre, float inner, float outer) {
    const float r = glm::length(p - centre);
    // The larger value wins, so a point must be within `outer` and beyond `inner` to count as
    // inside. With radii 44 and 63, a point at 30 gives max(-33, 14) = 14, in the hole.
    return std::max(r - outer, inner - r);
}

/// Paint layers over each other, each edge smoothed over one pixel.
struct Layers {
    // Premultiplied.
    float r = 0, g = 0, b = 0, a = 0;
    // Later calls land on top, so the order of a chain is the drawing order. Coverage is 1 from
    // half a pixel inside, 0.5 on the edge and 0 from half a pixel outside, then scaled by the
    // colour's alpha.
    Layers& Add(float distance, const Color& c) {
        const float cover = std::clamp(0.5f - distance, 0.0f, 1.0f) * c.a;
        r = c.r * cover + r * (1 - cover);
        g = c.g * cover + g * (1 - cover);
        b = c.b * cover + b * (1 - cover);
        a = cover + a * (1 - cover);
        return *this;
    }
    // Divides the alpha back out, so a half-covered white edge pixel stays white at alpha 0.5
    // instead of turning grey. The test avoids dividing by zero where nothing was painted.
    Color colour() const { return a > 0 ? Color{r / a, g / a, b / a, a} : Color::Clear(); }
};

struct Cache {
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    Cache() {
        // The callback captures `this`, so the object must keep its address; the function-local
        // static in Cached gives it one.
        ProcessState::Register([this] { sprites.clear(); });
    }
};

/// Painted once per engine run (a new engine has a new renderer, which uploads them again).
std::shared_ptr<Sprite> Cached(const std::string& key, const std::function<std::shared_ptr<Sprite>()>& make) {
    static Cache cache;
    auto it = cache.sprites.find(key);
    if (it != cache.sprites.end()) return it->second;
    auto sprite = make();
    cache.sprites[key] = sprite;
    return sprite;
}

}  // namespace

namespace HomeSprites {

std::shared_ptr<Sprite> RoundedRect() {
    return Cached("rounded", [] {
        // Two corners plus four pixels of straight edge. The border below takes the corner and one
        // pixel more on each side, leaving a two-pixel middle, so no part of the curve falls
        // outside the border.
        const int size = static_cast<int>(kCornerPixels) * 2 + 4;
        const float half = static_cast<float>(size) * 0.5f;
        return Paint(
            "rounded", size, size,
            [=](Vector2 p) {
                return Layers{}
                    .Add(RoundBox(p, {half, half}, {half, half}, kCornerPixels), Color::White())
                    .colour();
            },
            kCornerPixels + 1);
    });
}

std::shared_ptr<Sprite> Disc() {
    return Cached("disc", [] {
        return Paint("disc", 128, 128, [](Vector2 p) {
            // The leading :: picks the distance function, since the plain name here would find the
            // sprite function. Radius 63 of 64 leaves a pixel for the smoothed edge.
            return Layers{}.Add(::Disc(p, {64, 64}, 63), Color::White()).colour();
        });
    });
}

std::shared_ptr<Sprite> Ring() {
    return Cached("ring", [] {
        return Paint("ring", 128, 128, [](Vector2 p) {
            return Layers{}.Add(::Ring(p, {64, 64}, 44, 63), Color::White()).colour();
        });
    });
}

std::shared_ptr<Sprite> Gear() {
    return Cached("gear", [] {
        return Paint("gear", 128, 128, [](Vector2 p) {
            const Vector2 d = p - Vector2(64, 64);
            float shape = glm::length(d) - 44;
            // Eight square teeth around the rim, each a rounded box in its own turned frame.
            for (int k = 0; k < 8; ++k) {
                const float a = static_cast<float>(k) * kPi / 4;
                // Turns the point back by the tooth's angle, so one box on the x axis serves all
                // eight. For k = 2 the point (0, 55) becomes (55, 0), inside the tooth, which
                // spans 39 to 61 and so overlaps the body's radius of 44.
                const Vector2 q{d.x * std::cos(a) + d.y * std::sin(a),
                                -d.x * std::sin(a) + d.y * std::cos(a)};
                shape = std::min(shape, RoundBox(q, {50, 0}, {11, 10}, 3));
            }
            // Cuts the centre hole of radius 20: at the middle the body's -44 becomes 20, outside.
            shape = std::max(shape, 20 - glm::length(d));
            return Layers{}.Add(shape, Color::White()).colour();
        });
    });
}

std::shared_ptr<Sprite> Bag() {
    return Cached("bag", [] {
        return Paint("bag", 128, 128, [](Vector2 p) {
            const float body = RoundBox(p, {64, 48}, {46, 40}, 12);
            // The handle: the upper half of a ring above the body.
            const float handle = std::max(::Ring(p, {64, 88}, 18, 28), 84 - p.y);
            return Layers{}.Add(std::min(body, handle), Color::White()).colour();
        });
    });
}

std::shared_ptr<Sprite> Coin() {
    return Cached("coin", [] {
        const Color rim{0.86f, 0.56f, 0.08f, 1}, face{1.0f, 0.80f, 0.20f, 1}, mark{0.93f, 0.64f, 0.10f, 1};
        return Paint("coin", 128, 128, [=](Vector2 p) {
            // The face sits two pixels above the rim's centre, so the rim shows 12 pixels below it
            // and 8 above.
            return Layers{}
                .Add(::Disc(p, {64, 64}, 62), rim)
                .Add(::Disc(p, {64, 66}, 52), face)
                .Add(RoundBox(p, {64, 66}, {9, 28}, 8), mark)
                .colour();
        });
    });
}

std::shared_ptr<Sprite> Switch(bool on, const Color& track) {
    // The state and the track colour are painted into the pixels, so both belong in the key.
    const std::string key = std::string(on ? "switch_on_" : "switch_off_") + std::to_string(track.r) + "_" +
                            std::to_string(track.g) + "_" + std::to_string(track.b);
    return Cached(key, [=] {
        constexpr float w = 240, h = 120, r = 60;
        // On puts the knob at x = 180 and the mark at 60; off swaps them. The knob's radius of 50
        // leaves a 10-pixel margin of track around it.
        const float knobX = on ? w - r : r;
        const float markX = on ? r : w - r;
        const Color markColour{1, 1, 1, on ? 0.95f : 0.85f};
        return Paint(
            on ? "switch_on" : "switch_off", static_cast<int>(w), static_cast<int>(h), [=](Vector2 p) {
                // On shows a bar in the free half, off a ring.
                const float mark = on ? RoundBox(p, {markX, r}, {5, 22}, 5) : ::Ring(p, {markX, r}, 12, 20);
                return Layers{}
                    .Add(RoundBox(p, {w / 2, h / 2}, {w / 2, h / 2}, r - 0.5f), track)
                    .Add(mark, markColour)
                    .Add(::Disc(p, {knobX, r}, r - 10), Color::White())
                    .colour();
            });
    });
}

}  // namespace HomeSprites
