// Where a home's pre-game booster tiles stand when a game offers more than one.
#pragma once

#include "engine/base/Math.h"

struct BoosterButtonDef;

namespace HomeBoosterRow {

/// The place of tile `index` (0 = leftmost) of `count` in the home's booster container, canvas units from
/// the container's centre. The container stands at the screen's right edge above PLAY, so the tiles form
/// one row leftward from it, the last tile on the container, `HudDef::homeTileGap` between neighbours: the
/// row stays inside the screen and on the container's height, clear of PLAY below it and of SHOP at the
/// left edge for up to three tiles.
Vector2 Position(int index, int count, const BoosterButtonDef& tile);

}  // namespace HomeBoosterRow
