// Reading the shop's layout file.
#include "ui/shop/ShopLayout.h"

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/StageJson.h"

namespace {

/// Canvas units of the 1080x1920 reference: places and sizes stay within a few screens.
constexpr float kMaxCanvas = 4000;
// Upper limit for font sizes; their lower limit is 1, so a size of zero is outside the range.
constexpr float kMaxFont = 1000;
constexpr const char* kFile = "ui/shop.json";

}  // namespace

// Ties each JSON key to its member; where two numbers follow, they are the lowest and highest
// value. A new layout field needs a line here to be read from the file.
void Fields(ShopLayout& l, FieldVisitor& v) {
    v("backdrop", l.backdrop);
    v("card", l.card);
    v("cardSide", l.cardSide, 0, kMaxCanvas);
    v("cardTop", l.cardTop, 0, kMaxCanvas);
    v("cardBottom", l.cardBottom, 0, kMaxCanvas);
    v("title", l.title);
    v("titleSize", l.titleSize, 1, kMaxFont);
    v("titleColor", l.titleColor);
    v("headerHeight", l.headerHeight, 0, kMaxCanvas);
    v("closeSize", l.closeSize, 0, kMaxCanvas);
    v("coinPill", l.coinPill, 0, kMaxCanvas);
    v("coinPillColor", l.coinPillColor);
    // This and the other `Top` values count from the card's top edge, independently of each other.
    // A preview at 120 that is 500 high ends at 620, so making it taller means moving the buttons,
    // tabs and grid as well.
    v("previewTop", l.previewTop, 0, kMaxCanvas);
    v("previewHeight", l.previewHeight, 0, kMaxCanvas);
    // Also the side margin of the button row, the tab row and the scroll view, so one change moves
    // all four.
    v("previewInset", l.previewInset, 0, kMaxCanvas);
    v("goodBottom", l.goodBottom);
    v("goodTop", l.goodTop);
    v("epicBottom", l.epicBottom);
    v("epicTop", l.epicTop);
    v("nameSize", l.nameSize, 1, kMaxFont);
    v("buttonsTop", l.buttonsTop, 0, kMaxCanvas);
    v("buttonHeight", l.buttonHeight, 0, kMaxCanvas);
    v("buyWidth", l.buyWidth, 0, kMaxCanvas);
    v("adWidth", l.adWidth, 0, kMaxCanvas);
    v("buttonTextSize", l.buttonTextSize, 1, kMaxFont);
    v("priceMargin", l.priceMargin, 0, kMaxCanvas);
    v("blueBottom", l.blueBottom);
    v("blueTop", l.blueTop);
    v("grayBottom", l.grayBottom);
    v("grayTop", l.grayTop);
    v("adBottom", l.adBottom);
    v("adTop", l.adTop);
    v("tabsTop", l.tabsTop, 0, kMaxCanvas);
    v("tabHeight", l.tabHeight, 0, kMaxCanvas);
    v("tabTextSize", l.tabTextSize, 1, kMaxFont);
    v("goodLabel", l.goodLabel);
    v("epicLabel", l.epicLabel);
    v("goodTab", l.goodTab);
    v("epicTab", l.epicTab);
    v("tabMask", l.tabMask);
    v("gridTop", l.gridTop, 0, kMaxCanvas);
    v("cellSize", l.cellSize, 0, kMaxCanvas);
    v("spacing", l.spacing, 0, kMaxCanvas);
    v("gridPadding", l.gridPadding, 0, kMaxCanvas);
    // The grid is laid out by a fixed column count, so there must be at least one.
    v("columns", l.columns, 1, 4096);
    v("minSlots", l.minSlots, 0, 4096);
    v("tile", l.tile);
    v("tileEmpty", l.tileEmpty);
    v("selectedFrame", l.selectedFrame);
    v("colorUnlock", l.colorUnlock);
    v("colorLock", l.colorLock);
    // Texels on a side of the preview's square texture.
    v("previewTexture", l.previewTexture, 16, 4096);
    // Degrees a second.
    v("rotateSpeed", l.rotateSpeed, -3600, 3600);
    // Given no range, since world positions may be negative: the rig belongs far below the scene.
    v("rigPosition", l.rigPosition);
    v("cameraOffset", l.cameraOffset);
    v("cameraTarget", l.cameraTarget);
    // A perspective camera needs an angle strictly between 0 and 180 degrees.
    v("cameraFov", l.cameraFov, 1, 179);
}

ShopLayout ShopLayout::FromJson(const Json& data) {
    // Starts from the defaults, which are returned untouched when the data is not an object.
    ShopLayout l;
    if (!data.is_object()) {
        Debug::LogWarning("Shop layout is not a JSON object; defaults used");
        return l;
    }
    ReadFields(StageJson(data, kFile), l);
    return l;
}

// A file that cannot be loaded costs a warning, not a failure: the caller gets a usable layout
// either way.
ShopLayout ShopLayout::Load() {
    auto loaded = Assets::LoadJson(kFile);
    if (!loaded) {
        Debug::LogWarning("Shop layout unreadable ({}); defaults used", loaded.error());
        return {};
    }
    return FromJson(*loaded);
}
