// Look of the result screen and the revive offer: colours, sizes and places from the authored layout.
#pragma once

#include "engine/base/Math.h"

#include <string>

/// A button's place and size. Canvas units of the 1080x1920 reference; `y` is the fraction of the
/// screen height where its centre sits (0 bottom, 1 top).
struct ResultButtonDef {
    float y = 0.2f;
    Vector2 size{820, 210};
    float fontSize = 80;
};

/// Every number of the layout, with defaults that match assets/result/layout.json.
struct ResultLayoutDef {
    // Colours.
    Color backgroundWin{0.23f, 0.18f, 0.56f, 1};
    Color backgroundLose{0.48f, 0.14f, 0.22f, 1};
    Color backgroundFinal{0.12f, 0.44f, 0.55f, 1};
    Color text = Color::White();
    Color textOutline{0, 0, 0, 0.6f};
    Color gold{1.0f, 0.78f, 0.24f, 1};
    Color goldDark{0.80f, 0.52f, 0.06f, 1};
    Color card{1, 1, 1, 0.15f};
    Color primary{0.18f, 0.83f, 0.36f, 1};
    Color primaryShadow{0.10f, 0.54f, 0.22f, 1};
    Color secondary{0.24f, 0.55f, 1.0f, 1};
    Color secondaryShadow{0.15f, 0.34f, 0.66f, 1};
    Color adBadge{1.0f, 0.82f, 0.25f, 1};
    Color adBadgeText{0.23f, 0.18f, 0.0f, 1};
    Color veil{0, 0, 0, 0.72f};
    Color reviveCard{0.17f, 0.14f, 0.40f, 1};
    Color ring{0.18f, 0.83f, 0.36f, 1};
    Color ringTrack{1, 1, 1, 0.18f};

    // The coin total at the top.
    float coinBarY = 0.945f;
    Vector2 coinBarSize{560, 130};
    float coinFontSize = 72;
    // The panel's title and the level line under it.
    float titleY = 0.855f;
    float titleFontSize = 118;
    float titleOutline = 5;
    float subtitleY = 0.79f;
    float subtitleFontSize = 60;
    // The big glyph decoration (stars, a cross, a crown).
    float emblemY = 0.54f;
    float emblemFontSize = 330;
    // The card with the coins a claim pays.
    float rewardY = 0.70f;
    Vector2 rewardSize{660, 170};
    float rewardFontSize = 104;
    // The hint line above the buttons.
    float hintY = 0.35f;
    float hintFontSize = 52;
    // The two buttons of every panel: the big one and the one below it.
    ResultButtonDef primaryButton{0.255f, {860, 220}, 82};
    ResultButtonDef secondaryButton{0.125f, {640, 160}, 62};
    float buttonCornerRadius = 56;
    /// Canvas units the darker base shows below a button face.
    float shadowDepth = 14;
    /// The "AD" tag on buttons that ask for a rewarded advertisement.
    Vector2 badgeSize{132, 76};
    float badgeFontSize = 48;

    // The revive offer.
    Vector2 reviveCardSize{900, 1160};
    float reviveTitleFontSize = 112;
    float ringDiameter = 440;
    float ringThickness = 44;
    float timerFontSize = 190;
    ResultButtonDef reviveAccept{0.37f, {760, 210}, 82};
    ResultButtonDef reviveDecline{0.275f, {520, 130}, 56};

    /// The layout from an asset; a missing or broken file, or a bad value, is logged and the default used.
    static ResultLayoutDef Load(const std::string& relative = "result/layout.json");
};

class FieldVisitor;
/// The keys of the layout file, with their ranges.
void Fields(ResultLayoutDef& d, FieldVisitor& v);

/// "#RRGGBB" or "#RRGGBBAA"; false for anything else.
bool ParseHexColor(const std::string& text, Color& out);
