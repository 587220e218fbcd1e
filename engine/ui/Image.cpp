// Image meshes: simple, nine-sliced, and filled (horizontal, vertical, radial) quads with sprite uvs.
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

#include <cmath>

namespace {

/// The sprite's rectangle in uv units of its texture (the whole 0..1 square without one).
void SpriteUvs(const Sprite* s, Vector2& uv0, Vector2& uv1) {
    // These defaults remain for a missing sprite or texture, so a plain coloured quad still gets
    // valid uvs.
    uv0 = {0, 0};
    uv1 = {1, 1};
    if (!s || !s->texture) return;
    const float tw = static_cast<float>(s->texture->width());
    const float th = static_cast<float>(s->texture->height());
    // A sprite at x 64, 32 wide, in a 128 wide texture spans u 0.5 to 0.75.
    uv0 = {s->x / tw, s->y / th};
    uv1 = {(s->x + s->width) / tw, (s->y + s->height) / th};
}

const Texture2D* TextureOf(const Sprite* s) {
    return s ? s->texture.get() : nullptr;
}

}  // namespace

// Gathers what BuildMesh depends on; a new property that shapes the mesh must be added here too,
// or its changes leave the old quads in place. The sprite's rect and border are copied by value,
// so editing a sprite in place is noticed. Colour is absent because AppendQuads applies it at each
// draw.
Image::Look Image::CurrentLook(const Rect& rect) const {
    Look l;
    l.sprite = activeSprite();
    if (l.sprite) {
        l.texture = l.sprite->texture.get();
        l.spriteRect = {l.sprite->x, l.sprite->y, l.sprite->width, l.sprite->height};
        l.border = l.sprite->border;
    }
    l.type = type;
    l.method = fillMethod;
    // Clamped as in BuildFilled, so moving from 1.2 to 1.5 causes no rebuild.
    l.amount = Mathf::Clamp01(fillAmount);
    l.origin = fillOrigin;
    l.clockwise = fillClockwise;
    l.preserveAspect = preserveAspect;
    l.fillCenter = fillCenter;
    l.ppu = pixelsPerUnitMultiplier;
    l.rect = rect;
    return l;
}

bool Image::LookChanged(const Rect& rect, float) {
    const Look now = CurrentLook(rect);
    if (now == look_) return false;
    look_ = now;
    return true;
}

void Image::SetNativeSize() {
    const Sprite* s = activeSprite();
    if (!s) return;
    rectTransform()->SetSize({s->width, s->height});
}

// Shrinks one side and centres the result: a 200 by 100 sprite in a 100 by 100 rect becomes 100 by
// 50, moved up by 25. Zero or negative sizes return the rect unchanged, which also avoids dividing
// by zero.
Rect Image::DrawRect(const Rect& r) const {
    const Sprite* s = activeSprite();
    if (!preserveAspect || !s || s->width <= 0 || s->height <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteAspect = s->width / s->height;
    const float rectAspect = r.width / r.height;
    Rect d = r;
    if (spriteAspect > rectAspect) {
        d.height = r.width / spriteAspect;
        d.y = r.y + (r.height - d.height) * 0.5f;
    } else {
        d.width = r.height * spriteAspect;
        d.x = r.x + (r.width - d.width) * 0.5f;
    }
    return d;
}

void Image::BuildMesh(std::vector<UiQuad>& out, const Rect& rect, float) {
    const Sprite* s = activeSprite();
    Vector2 uv0, uv1;
    SpriteUvs(s, uv0, uv1);
    switch (type) {
        case ImageType::Simple:
            AddRect(out, DrawRect(rect), uv0, uv1, TextureOf(s));
            break;
        case ImageType::Sliced:
            // Takes the full rect, so preserveAspect has no effect on sliced images.
            BuildSliced(out, rect, uv0, uv1);
            break;
        case ImageType::Filled:
            BuildFilled(out, DrawRect(rect), uv0, uv1);
            break;
    }
}

// The border holds left, bottom, right and top in sprite pixels. Corners keep their size while the
// edges and the centre stretch.
void Image::BuildSliced(std::vector<UiQuad>& out, const Rect& r, Vector2 uv0, Vector2 uv1) const {
    const Sprite* s = activeSprite();
    const Texture2D* tex = TextureOf(s);
    const Vector4 b = s ? s->border : Vector4(0);
    if (!s || !tex || b == Vector4(0)) {
        AddRect(out, r, uv0, uv1, tex);
        return;
    }
    // Borders in canvas units; squeezed evenly when the rect is smaller than the two borders.
    const float k = 1.0f / std::max(1e-4f, pixelsPerUnitMultiplier);
    float left = b.x * k, bottom = b.y * k, right = b.z * k, top = b.w * k;
    // Two borders of 30 in a rect 40 wide shrink by 2/3 to 20 each, so the columns meet instead of
    // crossing.
    if (left + right > r.width && left + right > 0) {
        const float f = r.width / (left + right);
        left *= f, right *= f;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float f = r.height / (bottom + top);
        bottom *= f, top *= f;
    }
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // Uses the unsqueezed border pixels, so a squeezed corner shows its whole picture, only
    // smaller.
    const float us[4] = {uv0.x, uv0.x + b.x / tw, uv1.x - b.z / tw, uv1.x};
    const float vs[4] = {uv0.y, uv0.y + b.y / th, uv1.y - b.w / th, uv1.y};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            // Drops strips without area, such as the side of a zero border or a centre squeezed
            // away.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            AddRect(out, Rect::MinMax({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}), {us[x], vs[y]},
                    {us[x + 1], vs[y + 1]}, tex);
        }
    }
}

void Image::BuildFilled(std::vector<UiQuad>& out, const Rect& r, Vector2 uv0, Vector2 uv1) const {
    const Texture2D* tex = TextureOf(activeSprite());
    const float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        Vector2 min = r.min(), max = r.max(), u0 = uv0, u1 = uv1;
        // Origin 0 keeps the left or bottom edge, other values the opposite one. Position and uv
        // are cut by the same share, so the sprite is uncovered rather than squashed: a quarter of
        // a 200 wide rect is 50 wide and shows a quarter of its uvs.
        if (fillOrigin == 0) {
            max[axis] = min[axis] + (max[axis] - min[axis]) * amount;
            u1[axis] = u0[axis] + (u1[axis] - u0[axis]) * amount;
        } else {
            min[axis] = max[axis] - (max[axis] - min[axis]) * amount;
            u0[axis] = u1[axis] - (u1[axis] - u0[axis]) * amount;
        }
        AddRect(out, Rect::MinMax(min, max), u0, u1, tex);
        return;
    }
    // Radial: four quadrants between edge midpoints, swept in the rect's normalised space.
    const Vector2 o = r.center();
    // Index 0 is bottom, 1 right, 2 top and 3 left; fillOrigin selects by this numbering.
    const Vector2 mids[4] = {{o.x, r.yMin()}, {r.xMax(), o.y}, {o.x, r.yMax()}, {r.xMin(), o.y}};
    // Clockwise on a y-up screen runs bottom, left, top, right.
    const int cw[4] = {0, 3, 2, 1}, ccw[4] = {0, 1, 2, 3};
    const int* order = fillClockwise ? cw : ccw;
    int start = 0;
    // The double modulo brings negative origins into range too: -1 becomes 3, the left edge.
    for (int i = 0; i < 4; ++i)
        if (order[i] == ((fillOrigin % 4) + 4) % 4) start = i;
    auto uvAt = [&](Vector2 p) {
        const Vector2 f{r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0};
        return uv0 + (uv1 - uv0) * f;
    };
    for (int k = 0; k < 4; ++k) {
        // Each quadrant takes a quarter of the amount. For 0.6 the total is 2.4: two full
        // quadrants, one at 0.4, and the loop ends at the fourth.
        const float f = Mathf::Clamp01(amount * 4.0f - static_cast<float>(k));
        if (f <= 0) break;
        const Vector2 a = mids[order[(start + k) % 4]];
        const Vector2 b = mids[order[(start + k + 1) % 4]];
        // The rect corner between the two midpoints: bottom and right give the bottom-right
        // corner.
        const Vector2 c = a + b - o;
        Vector2 pts[4];
        if (f >= 1) {
            pts[0] = o, pts[1] = a, pts[2] = c, pts[3] = b;
        } else {
            const float theta = f * 0.5f * Mathf::PI;
            // Up to 45 degrees the sweep edge meets the side from a to c; tan reaches 1 exactly at
            // the corner. At f 0.4 the angle is 36 degrees, about 0.73 of the way. The shape is a
            // triangle, so its last point is doubled to fill the quad.
            if (theta <= 0.25f * Mathf::PI) {
                const Vector2 p = a + (c - a) * std::tan(theta);
                pts[0] = o, pts[1] = a, pts[2] = p, pts[3] = p;
            } else {
                // Past the corner the distance is measured back from b: f 0.75 is 67.5 degrees,
                // and tan of the remaining 22.5 puts p about 0.41 of the way from b to c.
                const Vector2 p = b + (c - b) * std::tan(0.5f * Mathf::PI - theta);
                pts[0] = o, pts[1] = a, pts[2] = c, pts[3] = p;
            }
        }
        const Vector2 uvs[4] = {uvAt(pts[0]), uvAt(pts[1]), uvAt(pts[2]), uvAt(pts[3])};
        AddQuad(out, pts, uvs, tex);
    }
}

// The texture is compared by address, so new pixels in the same texture need no new quads.
bool RawImage::LookChanged(const Rect& rect, float) {
    if (texture.get() == lookTexture_ && uvRect == lookUv_ && rect == lookRect_) return false;
    lookTexture_ = texture.get();
    lookUv_ = uvRect;
    lookRect_ = rect;
    return true;
}

void RawImage::BuildMesh(std::vector<UiQuad>& out, const Rect& rect, float) {
    AddRect(out, rect, uvRect.min(), uvRect.max(), texture.get());
}
