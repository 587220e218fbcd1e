// Reads the home layout asset into its definition, keeping the default for anything missing or wrong.
#include "ui/home/HomeLayout.h"

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/StageJson.h"

namespace {

/// Canvas units of the 1080x1920 reference: places and sizes stay within a few screens.
constexpr float kMaxCanvas = 4000;
constexpr float kMaxFont = 1000;

// Reads one element's section into `e`. Nothing is reset first, so what `e` holds on entry stands
// for a key that is missing or bad, which lets each element keep its own defaults from HomeLayout.
// Positions may be negative because they are offsets from the anchor; sizes may not.
void Element(FieldVisitor& v, std::string_view key, HomeElementDef& e) {
    v.Section(key, [&e](FieldVisitor& f) {
        f("anchor", e.anchor, 0, 1);
        f("pos", e.pos, -kMaxCanvas, kMaxCanvas);
        f("size", e.size, 0, kMaxCanvas);
        f("fontSize", e.fontSize, 0, kMaxFont);  // 0: the element holds no text
    });
}

}  // namespace

// `d` must already hold the defaults, since values are only written over it. The key strings are
// the file's format: renaming one here makes existing files fall back to the default for that
// value.
void Fields(HomeLayout& d, FieldVisitor& v) {
    HomeColors& c = d.colors;
    v.Section("colors", [&c](FieldVisitor& colors) {
        colors("text", c.text);
        colors("textOutline", c.textOutline);
        colors("start", c.start);
        colors("startShadow", c.startShadow);
        colors("shop", c.shop);
        colors("shopShadow", c.shopShadow);
        colors("setting", c.setting);
        colors("settingShadow", c.settingShadow);
        colors("coinBoard", c.coinBoard);
        colors("nodePass", c.nodePass);
        colors("nodeFailure", c.nodeFailure);
        colors("nodePlaying", c.nodePlaying);
        colors("nodeLock", c.nodeLock);
        colors("nodeRing", c.nodeRing);
        colors("veil", c.veil);
        colors("card", c.card);
        colors("cardText", c.cardText);
        colors("close", c.close);
        colors("closeShadow", c.closeShadow);
        colors("switchOn", c.switchOn);
        colors("switchOff", c.switchOff);
        colors("loadingBackground", c.loadingBackground);
        colors("loadingBarTrack", c.loadingBarTrack);
        colors("loadingBarFill", c.loadingBarFill);
    });
    v.Section("home", [&d](FieldVisitor& home) {
        Element(home, "settingButton", d.settingButton);
        Element(home, "coinBoard", d.coinBoard);
        Element(home, "roundLabel", d.roundLabel);
        Element(home, "roundNodes", d.roundNodes);
        home("nodeSize", d.nodeSize, 0, kMaxCanvas);
        home("nodeSpacing", d.nodeSpacing, 0, kMaxCanvas);
        // Starts at 1, not 0, since a row has to hold at least one slot.
        home("nodesPerRow", d.nodesPerRow, 1, 1000);
        home("minimumNodes", d.minimumNodes, 0, 1000);
        Element(home, "title", d.title);
        Element(home, "shopButton", d.shopButton);
        Element(home, "boosters", d.boosters);
        Element(home, "startButton", d.startButton);
        // The floor stays above zero so that the button cannot shrink to nothing; 1 leaves its
        // size unchanged, and a value below 1 makes it breathe inwards.
        home("startBreath", d.startBreath, 0.1f, 10);
        home("startBreathSeconds", d.startBreathSeconds, 0, 60);
        home("cornerRadius", d.cornerRadius, 0, kMaxCanvas);
        home("shadowDepth", d.shadowDepth, 0, kMaxCanvas);
        home("outlineWidth", d.outlineWidth, 0, 100);
    });
    v.Section("settings", [&d](FieldVisitor& settings) {
        settings("cardSize", d.cardSize, 0, kMaxCanvas);
        settings("cardTitleY", d.cardTitleY, -kMaxCanvas, kMaxCanvas);
        // An element's `fontSize` may be 0 for no text, but the card title and the row labels
        // always carry text, so their least size is 1.
        settings("cardTitleFontSize", d.cardTitleFontSize, 1, kMaxFont);
        settings("firstRowY", d.firstRowY, -kMaxCanvas, kMaxCanvas);
        settings("rowSpacing", d.rowSpacing, 0, kMaxCanvas);
        settings("rowLabelFontSize", d.rowLabelFontSize, 1, kMaxFont);
        settings("switchSize", d.switchSize, 0, kMaxCanvas);
        Element(settings, "closeButton", d.closeButton);
        Element(settings, "privacyButton", d.privacyButton);
    });
    // `title` here fills `loadingTitle`, while the same key under `home` fills `title`; the
    // section keeps the two apart.
    v.Section("loading", [&d](FieldVisitor& loading) {
        Element(loading, "title", d.loadingTitle);
        Element(loading, "bar", d.loadingBar);
        Element(loading, "hint", d.loadingHint);
    });
}

HomeLayout HomeLayout::Load(const std::string& relative) {
    Result<Json> loaded = Assets::LoadJson(relative);
    if (!loaded) {
        Debug::LogWarning("Home layout '{}' could not be read ({}); the built-in layout is used", relative,
                          loaded.error());
        // The empty braces still apply the member initialisers, so this is the full built-in
        // layout, not zeros.
        return {};
    }
    return FromJson(*loaded, relative);
}

HomeLayout HomeLayout::FromJson(const Json& root, const std::string& file) {
    HomeLayout def;
    // Text that parses can still be an array or a bare number, which has no keys to read.
    if (!root.is_object()) {
        Debug::LogWarning("Home layout '{}' is not an object; the built-in layout is used", file);
        return def;
    }

    // `def` goes in holding the defaults, so a partial file changes only the values it names.
    ReadFields(StageJson(root, file), def);
    return def;
}
