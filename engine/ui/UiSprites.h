// Sprites the engine draws itself (no image files ship with the game): a soft-edged disc.
#pragma once

#include "engine/core/Texture.h"

#include <memory>

namespace UiSprites {
/// A white disc with an anti-aliased rim, 128 pixels across; made once per engine run.
std::shared_ptr<Sprite> Circle();
}  // namespace UiSprites
