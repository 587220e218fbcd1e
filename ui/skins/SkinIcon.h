// Grid icons of the skins, drawn from their looks: a small outlined figure in its tracksuit, number and hat.
#pragma once

#include "ui/skins/SkinLook.h"

#include <cstdint>
#include <memory>

struct Sprite;

namespace SkinIcon {

/// A new icon `pixels` square, transparent around the figure.
std::shared_ptr<Sprite> Draw(const SkinLook& look, int pixels = 192);
/// The icon of a catalogue skin, made once per engine; a plain figure for an unknown id.
std::shared_ptr<Sprite> For(int32_t id);

}  // namespace SkinIcon
