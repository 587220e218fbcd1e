// Anti-aliased flat shapes painted into a texture: what the game's icons and button sprites are drawn with.
#pragma once

#include "engine/base/Math.h"

#include <functional>
#include <string_view>

class Texture2D;

/// Paints "over" what is already there. Coordinates are design units with the origin at the bottom-left
/// corner and y up (as the texture's rows); the texture's width spans `unitsWide` units.
class PixelPainter {
public:
    PixelPainter(Texture2D& texture, float unitsWide);

    /// Every following shape is grown by this many units on every side (outline passes).
    float grow = 0;

    void Circle(Vector2 centre, float radius, const Color& c);
    void Ellipse(Vector2 centre, Vector2 radii, const Color& c);
    /// An elliptical ring of `thickness` units centred on the ellipse.
    void Ring(Vector2 centre, Vector2 radii, float thickness, const Color& c);
    void RoundedRect(Vector2 min, Vector2 max, float radius, const Color& c);
    /// Blends from `bottom` to `top` colour over the rect's height.
    void RoundedRect(Vector2 min, Vector2 max, float radius, const Color& bottom, const Color& top);
    /// The border of a rounded rect, `thickness` units wide inside its edge.
    void RoundedRectRing(Vector2 min, Vector2 max, float radius, float thickness, const Color& c);
    /// A thick line with round ends.
    void Capsule(Vector2 a, Vector2 b, float radius, const Color& c);
    void Triangle(Vector2 a, Vector2 b, Vector2 c, const Color& colour);
    /// Digits 0-9 as blocky 3x5 glyphs of `cell`-unit squares, centred on `centre`; other characters skip.
    void Digits(std::string_view text, Vector2 centre, float cell, const Color& c);

    /// Units to pixels.
    float scale() const { return scale_; }

private:
    /// Paints where the signed distance (units, negative inside) says, in the box [min, max].
    void Shape(Vector2 min, Vector2 max, const std::function<float(Vector2)>& sdf,
               const std::function<Color(Vector2)>& colour);
    void Blend(int x, int y, const Color& c, float coverage);

    Texture2D& tex_;
    float scale_;
};
