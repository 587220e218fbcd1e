// Sprites of the home and settings screens, painted in code (the game ships no image files).
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Texture.h"

#include <memory>

namespace HomeSprites {

/// Texture pixels of the rounded corner of `RoundedRect`; an image shows it `corner` canvas units wide
/// with a nine-slice multiplier of `kCornerPixels / corner`.
inline constexpr float kCornerPixels = 48;

/// A white rounded rectangle with nine-slice borders: tint it with the image colour.
std::shared_ptr<Sprite> RoundedRect();
/// A white disc.
std::shared_ptr<Sprite> Disc();
/// A white ring (a disc with a hole of 70% of its diameter).
std::shared_ptr<Sprite> Ring();
/// A white gear with eight teeth and a hole.
std::shared_ptr<Sprite> Gear();
/// A white shopping bag.
std::shared_ptr<Sprite> Bag();
/// A gold coin in its own colours: the one coin of every screen.
std::shared_ptr<Sprite> Coin();
/// An on/off switch, 2:1: a pill of `track` with a white knob at the right (on) or left (off), marked
/// with a bar (on) or a ring (off) in the free half.
std::shared_ptr<Sprite> Switch(bool on, const Color& track);

}  // namespace HomeSprites
