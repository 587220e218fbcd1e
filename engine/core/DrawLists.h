// Per-frame lists that modules fill and the renderer draws: screen-space overlay quads and world billboards.
#pragma once

#include "engine/base/Math.h"
#include "engine/base/ProcessState.h"

#include <vector>

class Texture2D;

/// A quad in screen pixels (origin bottom-left), drawn over the 3D scene in submission order.
struct OverlayQuad {
    /// Corners in order bottom-left, bottom-right, top-right, top-left.
    Vector2 corners[4];
    /// Texture coordinates of the same corners (0..1, v up).
    Vector2 uvs[4];
    Color color = Color::White();
    /// Null draws a flat colour.
    const Texture2D* texture = nullptr;
    /// Pixels outside this rectangle are not drawn (min x, min y, max x, max y); a mask's rect.
    Vector4 clip{-1e9f, -1e9f, 1e9f, 1e9f};
    /// True for glyphs: the texture's alpha is coverage, its colour is ignored.
    bool alphaOnly = false;
};

class OverlayDrawList {
public:
    OverlayDrawList() { quads.reserve(4096); }
    std::vector<OverlayQuad> quads;
    void Clear() { quads.clear(); }
    /// Keeps the first `count` quads.
    void Truncate(size_t count) {
        if (count < quads.size()) quads.resize(count);
    }
    /// An axis-aligned quad with the full texture.
    void AddRect(const Vector2& min, const Vector2& max, const Color& c, const Texture2D* tex = nullptr,
                 const Vector4& clip = {-1e9f, -1e9f, 1e9f, 1e9f}) {
        OverlayQuad q;
        q.corners[0] = min;
        q.corners[1] = {max.x, min.y};
        q.corners[2] = max;
        q.corners[3] = {min.x, max.y};
        q.uvs[0] = {0, 0};
        q.uvs[1] = {1, 0};
        q.uvs[2] = {1, 1};
        q.uvs[3] = {0, 1};
        q.color = c;
        q.texture = tex;
        q.clip = clip;
        quads.push_back(q);
    }
};

/// A camera-facing quad in world space (particles).
struct BillboardQuad {
    Vector3 center;
    /// Width and height in world units.
    Vector2 size{1, 1};
    /// Roll about the view axis, degrees.
    float rotation = 0;
    Color color = Color::White();
    const Texture2D* texture = nullptr;
    /// Added to what is behind instead of blended over it (sparks, glows).
    bool additive = false;
};

class BillboardDrawList {
public:
    BillboardDrawList() { quads.reserve(4096); }
    std::vector<BillboardQuad> quads;
    void Clear() { quads.clear(); }
};

/// The lists of the current frame: the engine clears them as each frame begins; producers fill them up to the
/// Draw phase and the renderer draws them there.
struct FrameDrawLists {
    inline static OverlayDrawList overlay;
    inline static BillboardDrawList billboards;
    /// False when nothing will draw this engine's frames (a headless run without a screenshot): the
    /// producers then skip filling the lists. True again with every new engine.
    inline static ProcessValue<bool> wanted{true};
};
