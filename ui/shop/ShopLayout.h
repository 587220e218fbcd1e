// The shop's layout and colours (canvas units of the 1080x1920 reference), read from assets/ui/shop.json.
#pragma once

#include "engine/base/Json.h"
#include "engine/base/Math.h"

#include <string>

struct ShopLayout {
    /// Full-screen dimming behind the card; it also keeps touches off the screen below.
    Color backdrop{0.04f, 0.06f, 0.16f, 0.82f};
    Color card{0.99f, 0.97f, 0.93f, 1};
    /// Card insets from the screen edges. The bottom one keeps the card, and every control on it, out of
    /// the medium-rectangle zone (250 dp of card and 150 units: 650 units at 540x960).
    float cardSide = 24, cardTop = 40, cardBottom = 670;

    // Header, measured from the card's top edge.
    std::string title = "SHOP";
    float titleSize = 92;
    Color titleColor{0.16f, 0.18f, 0.3f, 1};
    float headerHeight = 140;
    float closeSize = 124;
    Vector2 coinPill{300, 90};
    Color coinPillColor{0.16f, 0.18f, 0.3f, 1};

    // Preview backdrop, one per category (bottom and top of its gradient).
    float previewTop = 150, previewHeight = 340;
    float previewInset = 24;
    Color goodBottom{0.36f, 0.72f, 0.96f, 1}, goodTop{0.66f, 0.89f, 1.0f, 1};
    Color epicBottom{0.42f, 0.2f, 0.72f, 1}, epicTop{0.78f, 0.5f, 0.96f, 1};
    float nameSize = 50;

    // Buy / equip and advertisement buttons.
    float buttonsTop = 506, buttonHeight = 134;
    float buyWidth = 520, adWidth = 420;
    float buttonTextSize = 60;
    /// Left margin of the price text, beside the coin icon.
    float priceMargin = 75;
    Color blueBottom{0.1f, 0.45f, 0.9f, 1}, blueTop{0.3f, 0.66f, 1.0f, 1};
    Color grayBottom{0.55f, 0.57f, 0.62f, 1}, grayTop{0.76f, 0.78f, 0.82f, 1};
    Color adBottom{0.1f, 0.66f, 0.3f, 1}, adTop{0.36f, 0.86f, 0.45f, 1};

    // Category tabs.
    float tabsTop = 656, tabHeight = 124, tabTextSize = 56;
    std::string goodLabel = "GOOD", epicLabel = "EPIC";
    Color goodTab{0.2f, 0.6f, 0.95f, 1}, epicTab{0.62f, 0.3f, 0.9f, 1};
    /// Dims the tab buttons of the categories not shown.
    Color tabMask{0.1f, 0.1f, 0.18f, 0.5f};

    // The grid of skins.
    float gridTop = 796;
    Vector2 cellSize{160, 160};
    Vector2 spacing{16, 16};
    float gridPadding = 26;
    int columns = 5;
    /// Items made for every tab up front; a category with fewer skins shows the rest as empty slots.
    int minSlots = 10;
    Color tile{1, 1, 1, 1};
    Color tileEmpty{0.86f, 0.86f, 0.9f, 1};
    Color selectedFrame{1.0f, 0.78f, 0.1f, 1};
    Color colorUnlock{1, 1, 1, 1};
    Color colorLock{0.6f, 0.62f, 0.69f, 1};

    // The preview rig, drawn by its own camera into a square texture.
    int previewTexture = 512;
    float rotateSpeed = 20;
    Vector3 rigPosition{0, -1000, 0};
    Vector3 cameraOffset{0, 1.1f, 4.0f};
    Vector3 cameraTarget{0, 0.92f, 0};
    float cameraFov = 32;

    /// Fields present in `data` replace the defaults; malformed values warn and keep them.
    static ShopLayout FromJson(const Json& data);
    /// assets/ui/shop.json, or the defaults with a warning when it cannot be read.
    static ShopLayout Load();
};

class FieldVisitor;
/// The keys of the layout file, with their ranges.
void Fields(ShopLayout& l, FieldVisitor& v);
