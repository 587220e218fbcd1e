// The mesh cache of graphics and their emission into the overlay list.
#include "engine/ui/Graphic.h"

#include "engine/core/DrawLists.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"

// Caches a graphic's quads in rect space and turns them into overlay quads at each draw.
// Subclasses supply LookChanged and BuildMesh; AppendQuads fetches the quads through Mesh, which
// rebuilds them after a changed look or a SetDirty. Slot colour, tint, alpha, matrix and clip are
// applied while appending, outside the cached mesh. The returned vector is the cache itself, so
// the next rebuild overwrites it.
const std::vector<UiQuad>& Graphic::Mesh(const Rect& rect, float pixelScale) {
    // LookChanged runs every time: it also records the look the cache now stands for.
    const bool changed = LookChanged(rect, pixelScale);
    if (changed || dirty_) {
        mesh_.clear();
        BuildMesh(mesh_, rect, pixelScale);
        dirty_ = false;
        ++rebuilds_;
    }
    return mesh_;
}

const std::vector<UiQuad>& Graphic::Mesh() {
    const Canvas* c = canvas();
    // Without a canvas, one unit counts as one pixel.
    return Mesh(rectTransform()->rect(), c ? c->scaleFactor() : 1.0f);
}

void Graphic::AppendQuads(OverlayDrawList& out, const UiDrawContext& ctx) {
    const std::vector<UiQuad>& mesh = Mesh(ctx.rect, ctx.pixelScale);
    const float alpha = ctx.alpha * stateAlpha;
    for (const UiQuad& q : mesh) {
        Color c = UiMath::Mul(SlotColor(q.colorSlot), stateTint);
        c.a *= alpha;
        // Tested per quad, because slots can differ in alpha: an outline may vanish while the fill
        // stays.
        if (c.a <= 0) continue;
        OverlayQuad& o = out.quads.emplace_back();
        for (int i = 0; i < 4; ++i) {
            o.corners[i] = UiMath::ToScreen(ctx.matrix, q.corners[i]);
            o.uvs[i] = q.uvs[i];
        }
        o.color = c;
        o.texture = q.texture;
        o.clip = ctx.clip;
        o.alphaOnly = q.alphaOnly;
    }
}

void Graphic::AddQuad(std::vector<UiQuad>& out, const Vector2 corners[4], const Vector2 uvs[4],
                      const Texture2D* texture, bool alphaOnly, uint8_t slot) {
    UiQuad& q = out.emplace_back();
    for (int i = 0; i < 4; ++i) {
        q.corners[i] = corners[i];
        q.uvs[i] = uvs[i];
    }
    q.texture = texture;
    q.alphaOnly = alphaOnly;
    q.colorSlot = slot;
}

void Graphic::AddRect(std::vector<UiQuad>& out, const Rect& r, Vector2 uvMin, Vector2 uvMax,
                      const Texture2D* texture) {
    // Corners and uvs must run in the same order, counter-clockwise from the bottom left.
    const Vector2 c[4] = {r.min(), {r.xMax(), r.yMin()}, r.max(), {r.xMin(), r.yMax()}};
    const Vector2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    AddQuad(out, c, uv, texture);
}
