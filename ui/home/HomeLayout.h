// Look of the home and settings screens: places, sizes and colours from the authored layout.
#pragma once

#include "engine/base/Json.h"
#include "engine/base/Math.h"

#include <string>

/// An element's place on its parent: `anchor` is the fraction of the parent (0..1, y up) the element
/// hangs from, `pos` the offset of its centre from there and `size` its size, in canvas units of the
/// 1080x1920 reference; `fontSize` is its label's em size.
struct HomeElementDef {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 pos{0, 0};
    Vector2 size{100, 100};
    float fontSize = 60;
};

struct HomeColors {
    Color text = Color::White();
    Color textOutline{0.05f, 0.05f, 0.15f, 0.75f};
    Color start{0.18f, 0.80f, 0.36f, 1};
    Color startShadow{0.08f, 0.52f, 0.20f, 1};
    Color shop{0.62f, 0.36f, 0.96f, 1};
    Color shopShadow{0.40f, 0.20f, 0.70f, 1};
    Color setting{0.20f, 0.58f, 1.0f, 1};
    Color settingShadow{0.11f, 0.35f, 0.70f, 1};
    Color coinBoard{0, 0, 0, 0.45f};
    Color nodePass{0.22f, 0.78f, 0.36f, 1};
    Color nodeFailure{0.93f, 0.27f, 0.30f, 1};
    Color nodePlaying{1.0f, 0.78f, 0.12f, 1};
    Color nodeLock{0.38f, 0.40f, 0.48f, 0.85f};
    Color nodeRing = Color::White();
    Color veil{0.02f, 0.02f, 0.10f, 0.62f};
    Color card{0.98f, 0.98f, 1.0f, 1};
    Color cardText{0.16f, 0.18f, 0.30f, 1};
    Color close{0.20f, 0.58f, 1.0f, 1};
    Color closeShadow{0.11f, 0.35f, 0.70f, 1};
    Color switchOn{0.20f, 0.78f, 0.35f, 1};
    Color switchOff{0.60f, 0.62f, 0.68f, 1};
    /// The title card of the loading scene and of the first load's cover.
    Color loadingBackground{0.98f, 0.42f, 0.55f, 1};
    Color loadingBarTrack{0.35f, 0.05f, 0.15f, 0.35f};
    Color loadingBarFill = Color::White();
};

/// Every number of the layout, with defaults that match assets/ui/home.json.
struct HomeLayout {
    HomeColors colors;

    // The start panel.
    HomeElementDef settingButton{{0, 1}, {110, -115}, {150, 150}, 60};
    HomeElementDef coinBoard{{1, 1}, {-235, -115}, {410, 130}, 66};
    HomeElementDef roundLabel{{0.5f, 1}, {0, -250}, {600, 90}, 60};
    /// The block of level slots; each slot is `nodeSize`, `nodesPerRow` to a row.
    HomeElementDef roundNodes{{0.5f, 1}, {0, -405}, {1040, 200}, 42};
    Vector2 nodeSize{88, 88};
    Vector2 nodeSpacing{14, 14};
    int nodesPerRow = 10;
    /// Slots built even when the level list is shorter (the surplus stays hidden).
    int minimumNodes = 19;
    /// Just below the round bar, clear of the middle of the screen where the game's home shot stands.
    HomeElementDef title{{0.5f, 1}, {0, -575}, {1000, 120}, 84};
    HomeElementDef shopButton{{0, 0.5f}, {135, 60}, {210, 210}, 46};
    /// The container the scene fills with booster buttons (it places them): at the right edge, across
    /// from the shop button, beside the figure rather than on it.
    HomeElementDef boosters{{1, 0.5f}, {-145, 60}, {260, 260}, 40};
    /// Above the medium-rectangle zone at the bottom (250 dp of card and 150 units: 650 units at
    /// 540x960), which no control may enter.
    HomeElementDef startButton{{0.5f, 0}, {0, 760}, {600, 180}, 96};
    /// Scale the start button breathes to, and seconds of one breath in or out.
    float startBreath = 1.05f;
    float startBreathSeconds = 0.8f;
    float cornerRadius = 48;
    /// Canvas units the darker base of a button shows below its face.
    float shadowDepth = 14;
    /// Outline of the labels over the game, canvas units.
    float outlineWidth = 4;

    // The settings panel.
    Vector2 cardSize{880, 1060};
    /// Offsets from the card's centre.
    float cardTitleY = 400;
    float cardTitleFontSize = 84;
    /// Centre of the first toggle row, and the distance down to the next.
    float firstRowY = 190;
    float rowSpacing = 200;
    float rowLabelFontSize = 60;
    Vector2 switchSize{240, 120};
    HomeElementDef closeButton{{0.5f, 0.5f}, {0, -400}, {460, 150}, 64};
    /// Shown only when the consent SDK asks for a privacy options entry point.
    HomeElementDef privacyButton{{0.5f, 0.5f}, {0, -335}, {520, 120}, 48};

    // The title card: the loading scene, and the cover of the first load.
    HomeElementDef loadingTitle{{0.5f, 0.5f}, {0, 290}, {1080, 384}, 150};
    /// The bar that fills over the loading scene's wait.
    HomeElementDef loadingBar{{0.5f, 0}, {0, 420}, {720, 44}, 0};
    HomeElementDef loadingHint{{0.5f, 0}, {0, 300}, {1080, 110}, 56};

    /// The layout from an asset; a missing or broken file, or a bad value, is logged and the default used.
    static HomeLayout Load(const std::string& relative = "ui/home.json");
    /// The same from parsed JSON; `file` names the source in the log.
    static HomeLayout FromJson(const Json& root, const std::string& file);
};

class FieldVisitor;
/// The keys of the layout file, with their ranges.
void Fields(HomeLayout& d, FieldVisitor& v);
