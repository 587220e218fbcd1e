// A UI image: a flat colour or a sprite, drawn simple, nine-sliced or partly filled.
#pragma once

#include "engine/core/Texture.h"
#include "engine/ui/Graphic.h"

#include <memory>

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Fill origins by method. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
/// Radial360: 0 bottom, 1 right, 2 top, 3 left (where the sweep starts).
namespace FillOrigin {
inline constexpr int Left = 0, Right = 1;
inline constexpr int Bottom = 0, Top = 1;
inline constexpr int RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3;
}  // namespace FillOrigin

class Image : public Graphic {
public:
    /// Null draws the colour alone.
    std::shared_ptr<Sprite> sprite;
    /// Shown instead of `sprite` while set (a button's sprite swap).
    std::shared_ptr<Sprite> overrideSprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Shown fraction, 0..1 (Filled only).
    float fillAmount = 1;
    int fillOrigin = 0;
    /// Radial fills sweep clockwise on screen (false: counter-clockwise).
    bool fillClockwise = true;
    /// Fits the sprite's aspect inside the rect, centred (Simple and Filled).
    bool preserveAspect = false;
    /// Sliced images draw their middle.
    bool fillCenter = true;
    /// Canvas units per sprite pixel of the slice borders are 1 / this.
    float pixelsPerUnitMultiplier = 1;

    const Sprite* activeSprite() const { return overrideSprite ? overrideSprite.get() : sprite.get(); }
    /// Sizes the rect to the sprite's pixel size (one canvas unit per pixel).
    void SetNativeSize();

protected:
    bool LookChanged(const Rect& rect, float pixelScale) override;
    void BuildMesh(std::vector<UiQuad>& out, const Rect& rect, float pixelScale) override;

private:
    struct Look {
        const Sprite* sprite = nullptr;
        const Texture2D* texture = nullptr;
        Vector4 spriteRect{0, 0, 0, 0};
        Vector4 border{0, 0, 0, 0};
        ImageType type = ImageType::Simple;
        FillMethod method = FillMethod::Horizontal;
        float amount = 1;
        int origin = 0;
        bool clockwise = true, preserveAspect = false, fillCenter = true;
        float ppu = 1;
        Rect rect;
        bool operator==(const Look&) const = default;
    };
    Look CurrentLook(const Rect& rect) const;
    Rect DrawRect(const Rect& rect) const;
    void BuildSliced(std::vector<UiQuad>& out, const Rect& r, Vector2 uv0, Vector2 uv1) const;
    void BuildFilled(std::vector<UiQuad>& out, const Rect& r, Vector2 uv0, Vector2 uv1) const;

    Look look_;
};

/// Shows any texture, e.g. a render texture of a preview camera.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;
    /// Part of the texture shown, in uv units.
    Rect uvRect{0, 0, 1, 1};

protected:
    bool LookChanged(const Rect& rect, float pixelScale) override;
    void BuildMesh(std::vector<UiQuad>& out, const Rect& rect, float pixelScale) override;

private:
    const Texture2D* lookTexture_ = nullptr;
    Rect lookUv_;
    Rect lookRect_;
};
