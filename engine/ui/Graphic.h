// Base of everything the UI draws: colour, touch catching, and a cached mesh of screen quads.
#pragma once

#include "engine/base/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIBehaviour.h"

#include <cstdint>
#include <vector>

class OverlayDrawList;
class Texture2D;

/// One quad of a graphic's cached mesh, in the graphic's rect space (canvas units).
struct UiQuad {
    /// Bottom-left, bottom-right, top-right, top-left for upright quads; any convex fan otherwise.
    Vector2 corners[4];
    Vector2 uvs[4];
    const Texture2D* texture = nullptr;
    bool alphaOnly = false;
    /// 0 takes the graphic's colour, 1 its second colour (a text outline).
    uint8_t colorSlot = 0;
};

/// Where and how a graphic is drawn this frame.
struct UiDrawContext {
    /// Rect space to screen pixels.
    Matrix4x4 matrix{1.0f};
    Rect rect;
    /// Screen clip (min x, min y, max x, max y) from the masks above.
    Vector4 clip{-1e9f, -1e9f, 1e9f, 1e9f};
    /// Product of the canvas groups above.
    float alpha = 1;
    /// Pixels per canvas unit of the canvas (text picks its glyph size from it).
    float pixelScale = 1;
};

class Graphic : public UIBehaviour {
public:
    Color color = Color::White();
    /// Catches touches (an invisible image with this on is a touch blocker).
    bool raycastTarget = true;
    /// Multiplies the colour; the selectable driving this graphic sets it from its state.
    Color stateTint = Color::White();
    /// Multiplies the alpha; a toggle sets it on its check mark.
    float stateAlpha = 1;

    /// Appends this graphic's quads, transformed to screen pixels; invisible quads are skipped.
    void AppendQuads(OverlayDrawList& out, const UiDrawContext& ctx);
    /// The cached quads for a rect, rebuilt only when the look changed.
    const std::vector<UiQuad>& Mesh(const Rect& rect, float pixelScale);
    /// The cached quads for the current layout (tests).
    const std::vector<UiQuad>& Mesh();
    /// Rebuild at the next draw even if nothing seems changed.
    void SetDirty() { dirty_ = true; }
    /// How many times the mesh was built: steady frames leave it unchanged.
    uint64_t meshRebuilds() const { return rebuilds_; }

    /// Colour of a quad slot before tint and alpha.
    virtual Color SlotColor(uint8_t /*slot*/) const { return color; }
    /// Whether a point in rect space hits this graphic.
    virtual bool RaycastLocal(Vector2 local, const Rect& rect) const { return rect.Contains(local); }

protected:
    /// True when the look differs from the one the cache was built for; remember the new look.
    virtual bool LookChanged(const Rect& rect, float pixelScale) = 0;
    virtual void BuildMesh(std::vector<UiQuad>& out, const Rect& rect, float pixelScale) = 0;

    static void AddQuad(std::vector<UiQuad>& out, const Vector2 corners[4], const Vector2 uvs[4],
                        const Texture2D* texture, bool alphaOnly = false, uint8_t slot = 0);
    static void AddRect(std::vector<UiQuad>& out, const Rect& r, Vector2 uvMin, Vector2 uvMax,
                        const Texture2D* texture);

private:
    std::vector<UiQuad> mesh_;
    bool dirty_ = true;
    uint64_t rebuilds_ = 0;
};
