// Reads the result layout asset into its definition, keeping the default for anything missing or wrong.
#include "core/result/ResultLayout.h"

#include "engine/base/Assets.h"
#include "engine/base/Log.h"

bool ParseHexColor(const std::string& text, Color& out) {
    // `out` is written only on success, so a caller's colour survives a bad string.
    auto c = Color::FromHex(text);
    if (c) out = *c;
    return c.has_value();
}

namespace {

/// Reads one section of the asset; each bad value is named in the log with the default kept.
class Reader {
public:
    // A section that is absent leaves `obj_` null without a log line, since leaving it out is
    // allowed; one of the wrong type is logged. `obj_` points into `root`, so the document must
    // outlive the reader.
    Reader(const Json& root, const char* section, const std::string& file) : file_(file), section_(section) {
        if (root.contains(section)) {
            if (root[section].is_object())
                obj_ = &root[section];
            else
                Debug::LogWarning("{}: '{}' is not an object; its defaults are used", file_, section_);
        }
    }
    void Number(const char* key, float& field) const {
        const Json* v = Find(key);
        if (!v) return;
        // Whole numbers pass as well as fractions: 80 and 80.5 are both accepted, "80" in quotes
        // is not.
        if (v->is_number())
            field = v->get<float>();
        else
            Bad(key, "a number");
    }
    void Size(const char* key, Vector2& field) const {
        const Json* v = Find(key);
        if (!v) return;
        // Exactly two numbers are required. [860] or [860, "220"] is rejected as a whole, so a
        // size is never half replaced.
        if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
            field = {(*v)[0].get<float>(), (*v)[1].get<float>()};
        else
            Bad(key, "[width, height]");
    }
    void Hex(const char* key, Color& field) const {
        const Json* v = Find(key);
        if (!v) return;
        Color c;
        // The type is tested before the string is read, and a failed parse leaves `field` alone.
        if (v->is_string() && ParseHexColor(v->get<std::string>(), c))
            field = c;
        else
            Bad(key, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    void Button(const char* key, ResultButtonDef& field) const {
        const Json* v = Find(key);
        if (!v) return;
        if (!v->is_object()) {
            Bad(key, "an object");
            return;
        }
        // `Find` has just succeeded, so `obj_` is not null here. Each value of the button is
        // optional: {"y": 0.3} moves the primary button and keeps its default size of 860 by 220
        // and font size of 82.
        Reader inner(*obj_, key, file_);
        // The constructor knows only the bare key; the full path makes a later warning read
        // 'screen.primaryButton.y' and not just 'primaryButton.y'.
        inner.section_ = section_ + "." + key;
        inner.Number("y", field.y);
        inner.Size("size", field.size);
        inner.Number("fontSize", field.fontSize);
    }

private:
    const Json* Find(const char* key) const {
        // Null covers both a missing section and a missing key, and callers treat both as "keep
        // the default" without a warning.
        if (!obj_ || !obj_->contains(key)) return nullptr;
        return &(*obj_)[key];
    }
    void Bad(const char* key, const char* expected) const {
        // A string in place of the title size logs 'screen.titleFontSize' is not a number, after
        // the file's name.
        Debug::LogWarning("{}: '{}.{}' is not {}; the default is used", file_, section_, key, expected);
    }
    const Json* obj_ = nullptr;
    std::string file_;
    std::string section_;
};

}  // namespace

ResultLayoutDef ResultLayoutDef::Load(const std::string& relative) {
    // Starts complete with the built-in values, and each reader call below replaces at most one
    // entry. Any early return or bad value therefore still leaves a usable layout.
    ResultLayoutDef def;
    Result<Json> loaded = Assets::LoadJson(relative);
    if (!loaded) {
        Debug::LogWarning("Result layout '{}' could not be read ({}); the built-in layout is used", relative,
                          loaded.error());
        return def;
    }
    // The readers keep pointers into this document, which stays alive in `loaded` until the
    // function returns; the result itself holds plain values and no link to it.
    const Json& root = *loaded;
    if (!root.is_object()) {
        Debug::LogWarning("Result layout '{}' is not an object; the built-in layout is used", relative);
        return def;
    }

    // A new colour needs a field with a default in `ResultLayoutDef` and a line here; without the
    // line the asset's value is ignored silently.
    const Reader colors(root, "colors", relative);
    colors.Hex("backgroundWin", def.backgroundWin);
    colors.Hex("backgroundLose", def.backgroundLose);
    colors.Hex("backgroundFinal", def.backgroundFinal);
    colors.Hex("text", def.text);
    colors.Hex("textOutline", def.textOutline);
    colors.Hex("gold", def.gold);
    colors.Hex("goldDark", def.goldDark);
    colors.Hex("card", def.card);
    colors.Hex("primary", def.primary);
    colors.Hex("primaryShadow", def.primaryShadow);
    colors.Hex("secondary", def.secondary);
    colors.Hex("secondaryShadow", def.secondaryShadow);
    colors.Hex("adBadge", def.adBadge);
    colors.Hex("adBadgeText", def.adBadgeText);
    colors.Hex("veil", def.veil);
    colors.Hex("reviveCard", def.reviveCard);
    colors.Hex("ring", def.ring);
    colors.Hex("ringTrack", def.ringTrack);

    const Reader screen(root, "screen", relative);
    screen.Number("coinBarY", def.coinBarY);
    screen.Size("coinBarSize", def.coinBarSize);
    screen.Number("coinFontSize", def.coinFontSize);
    screen.Number("titleY", def.titleY);
    screen.Number("titleFontSize", def.titleFontSize);
    screen.Number("titleOutline", def.titleOutline);
    screen.Number("subtitleY", def.subtitleY);
    screen.Number("subtitleFontSize", def.subtitleFontSize);
    screen.Number("emblemY", def.emblemY);
    screen.Number("emblemFontSize", def.emblemFontSize);
    screen.Number("rewardY", def.rewardY);
    screen.Size("rewardSize", def.rewardSize);
    screen.Number("rewardFontSize", def.rewardFontSize);
    screen.Number("hintY", def.hintY);
    screen.Number("hintFontSize", def.hintFontSize);
    screen.Button("primaryButton", def.primaryButton);
    screen.Button("secondaryButton", def.secondaryButton);
    screen.Number("buttonCornerRadius", def.buttonCornerRadius);
    screen.Number("shadowDepth", def.shadowDepth);
    screen.Size("badgeSize", def.badgeSize);
    screen.Number("badgeFontSize", def.badgeFontSize);

    // Keys in this section drop the prefix of their fields: "cardSize" fills `reviveCardSize` and
    // "accept" fills `reviveAccept`. The offer's colours are read from the "colors" section above.
    const Reader revive(root, "revive", relative);
    revive.Size("cardSize", def.reviveCardSize);
    revive.Number("titleFontSize", def.reviveTitleFontSize);
    revive.Number("ringDiameter", def.ringDiameter);
    revive.Number("ringThickness", def.ringThickness);
    revive.Number("timerFontSize", def.timerFontSize);
    revive.Button("accept", def.reviveAccept);
    revive.Button("decline", def.reviveDecline);
    return def;
}
