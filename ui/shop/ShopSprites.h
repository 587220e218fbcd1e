// The shop's sprites, drawn in code (no image files ship with the game); each made once per engine.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Texture.h"

#include <memory>

namespace ShopSprites {

/// A nine-sliced push button with a darker lip under a face that fades from `bottom` to `top`.
std::shared_ptr<Sprite> Button(const Color& bottom, const Color& top);
/// A nine-sliced white rounded panel (tint it with the image colour).
std::shared_ptr<Sprite> Panel();
/// A nine-sliced rounded backdrop fading from `bottom` to `top`.
std::shared_ptr<Sprite> Backdrop(const Color& bottom, const Color& top);
/// A nine-sliced rounded frame, white (tint it).
std::shared_ptr<Sprite> Frame();
std::shared_ptr<Sprite> Lock();
/// A green disc with a white tick: the equipped marker.
std::shared_ptr<Sprite> Check();
/// A red disc with a white cross.
std::shared_ptr<Sprite> Close();
/// A small screen with a play sign: "watch an advertisement".
std::shared_ptr<Sprite> AdScreen();

}  // namespace ShopSprites
