// Reads the result layout asset into its definition, keeping the default for anything missing or wrong.
#include "core/result/ResultLayout.h"

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/StageJson.h"

// Reads the look of the result screens from a JSON asset over built-in defaults. Load starts from
// a default ResultLayoutDef and returns it untouched if the asset cannot be read or is not an
// object; otherwise ReadFields goes through Fields, which ties each key to its member and range.
// ParseHexColor stands apart from that path and writes its output only on success, so a caller's
// colour survives bad text.
bool ParseHexColor(const std::string& text, Color& out) {
    auto c = Color::FromHex(text);
    if (c) out = *c;
    return c.has_value();
}

namespace {

/// Canvas units of the 1080x1920 reference: sizes and lengths stay within a few screens.
constexpr float kMaxCanvas = 4000;
// Font sizes start at 1 in the ranges below, while lengths may be 0.
constexpr float kMaxFont = 1000;

// Shared by the four button sections, so a key or range changed here changes for the primary,
// secondary, accept and decline buttons alike.
void Fields(ResultButtonDef& d, FieldVisitor& v) {
    v("y", d.y, 0, 1);
    v("size", d.size, 0, kMaxCanvas);
    v("fontSize", d.fontSize, 1, kMaxFont);
}

}  // namespace

// The strings are the file format: renaming one cuts off the value in existing layout files, while
// a member can be renamed freely. A new member needs a line here, or the asset cannot set it.
void Fields(ResultLayoutDef& d, FieldVisitor& v) {
    v.Section("colors", [&d](FieldVisitor& c) {
        c("backgroundWin", d.backgroundWin);
        c("backgroundLose", d.backgroundLose);
        c("backgroundFinal", d.backgroundFinal);
        c("text", d.text);
        c("textOutline", d.textOutline);
        c("gold", d.gold);
        c("goldDark", d.goldDark);
        c("card", d.card);
        c("primary", d.primary);
        c("primaryShadow", d.primaryShadow);
        c("secondary", d.secondary);
        c("secondaryShadow", d.secondaryShadow);
        c("adBadge", d.adBadge);
        c("adBadgeText", d.adBadgeText);
        c("veil", d.veil);
        c("reviveCard", d.reviveCard);
        c("ring", d.ring);
        c("ringTrack", d.ringTrack);
    });
    v.Section("screen", [&d](FieldVisitor& s) {
        s("coinBarY", d.coinBarY, 0, 1);
        s("coinBarSize", d.coinBarSize, 0, kMaxCanvas);
        s("coinFontSize", d.coinFontSize, 1, kMaxFont);
        s("titleY", d.titleY, 0, 1);
        s("titleFontSize", d.titleFontSize, 1, kMaxFont);
        s("titleOutline", d.titleOutline, 0, 100);
        s("subtitleY", d.subtitleY, 0, 1);
        s("subtitleFontSize", d.subtitleFontSize, 1, kMaxFont);
        s("emblemY", d.emblemY, 0, 1);
        s("emblemFontSize", d.emblemFontSize, 1, kMaxFont);
        s("rewardY", d.rewardY, 0, 1);
        s("rewardSize", d.rewardSize, 0, kMaxCanvas);
        s("rewardFontSize", d.rewardFontSize, 1, kMaxFont);
        s("hintY", d.hintY, 0, 1);
        s("hintFontSize", d.hintFontSize, 1, kMaxFont);
        s.Section("primaryButton", [&d](FieldVisitor& b) { Fields(d.primaryButton, b); });
        s.Section("secondaryButton", [&d](FieldVisitor& b) { Fields(d.secondaryButton, b); });
        s("buttonCornerRadius", d.buttonCornerRadius, 0, kMaxCanvas);
        s("shadowDepth", d.shadowDepth, 0, kMaxCanvas);
        s("badgeSize", d.badgeSize, 0, kMaxCanvas);
        s("badgeFontSize", d.badgeFontSize, 1, kMaxFont);
    });
    v.Section("revive", [&d](FieldVisitor& r) {
        r("cardSize", d.reviveCardSize, 0, kMaxCanvas);
        // The "screen" section has a titleFontSize too; the section keeps them apart, and this one
        // fills reviveTitleFontSize.
        r("titleFontSize", d.reviveTitleFontSize, 1, kMaxFont);
        r("ringDiameter", d.ringDiameter, 0, kMaxCanvas);
        r("ringThickness", d.ringThickness, 0, kMaxCanvas);
        r("timerFontSize", d.timerFontSize, 1, kMaxFont);
        r.Section("accept", [&d](FieldVisitor& b) { Fields(d.reviveAccept, b); });
        r.Section("decline", [&d](FieldVisitor& b) { Fields(d.reviveDecline, b); });
    });
}

ResultLayoutDef ResultLayoutDef::Load(const std::string& relative) {
    ResultLayoutDef def;
    Result<Json> loaded = Assets::LoadJson(relative);
    if (!loaded) {
        Debug::LogWarning("Result layout '{}' could not be read ({}); the built-in layout is used", relative,
                          loaded.error());
        return def;
    }
    // Refers into loaded, which must stay alive until the fields have been read.
    const Json& root = *loaded;
    if (!root.is_object()) {
        Debug::LogWarning("Result layout '{}' is not an object; the built-in layout is used", relative);
        return def;
    }

    ReadFields(StageJson(root, relative), def);
    return def;
}
