/*
 * Places booster tiles in a row by counting leftward from the last tile, which stays at x 0.
 */
#include "games/common/HomeBoosterRow.h"

#include "core/boosters/BoosterKit.h"
#include "games/common/UiKit.h"

namespace HomeBoosterRow {

Vector2 Position(int index, int count, const BoosterButtonDef& tile) {
    const float step = tile.size.x + HudDef::Current().homeTileGap;
    return {-static_cast<float>(count - 1 - index) * step, 0};
}

}  // namespace HomeBoosterRow
