// Reads the home layout asset into its definition, keeping the default for anything missing or wrong.
#include "ui/home/HomeLayout.h"

#include "engine/base/Assets.h"
#include "engine/base/Log.h"

namespace {

/// "#RRGGBB" or "#RRGGBBAA".
bool HexColor(const std::string& text, Color& out) {
    auto c = Color::FromHex(text);
    if (c) out = *c;
    return c.has_value();
}

bool Pair(const Json& v, Vector2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

/// Reads one section of the asset; each bad value is named in the log with its default kept.
class Reader {
public:
    Reader(const Json& root, std::string section, const std::string& file)
        : file_(file), section_(std::move(section)) {
        auto it = root.find(section_);
        if (it == root.end()) return;
        if (it->is_object())
            obj_ = &*it;
        else
            Debug::LogWarning("{}: '{}' is not an object; its defaults are used", file_, section_);
    }

    void Number(const char* key, float& field) const {
        if (const Json* v = Find(key)) {
            if (v->is_number())
                field = v->get<float>();
            else
                Bad(key, "a number");
        }
    }
    /// A whole number of at least `min`.
    void Count(const char* key, int& field, int min) const {
        if (const Json* v = Find(key)) {
            if (v->is_number_integer() && v->get<int64_t>() >= min && v->get<int64_t>() <= 1000)
                field = v->get<int>();
            else
                Bad(key, "a whole number in range");
        }
    }
    void Vec(const char* key, Vector2& field) const {
        if (const Json* v = Find(key)) {
            if (!Pair(*v, field)) Bad(key, "a pair [x, y]");
        }
    }
    void Hex(const char* key, Color& field) const {
        if (const Json* v = Find(key)) {
            if (!v->is_string() || !HexColor(v->get<std::string>(), field))
                Bad(key, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
    }
    void Element(const char* key, HomeElementDef& field) const {
        const Json* v = Find(key);
        if (!v) return;
        if (!v->is_object()) {
            Bad(key, "an object");
            return;
        }
        Reader inner(*obj_, key, file_);
        inner.section_ = section_ + "." + key;
        inner.Vec("anchor", field.anchor);
        inner.Vec("pos", field.pos);
        inner.Vec("size", field.size);
        inner.Number("fontSize", field.fontSize);
    }

private:
    const Json* Find(const char* key) const {
        if (!obj_) return nullptr;
        auto it = obj_->find(key);
        return it == obj_->end() ? nullptr : &*it;
    }
    void Bad(const char* key, const char* expected) const {
        Debug::LogWarning("{}: '{}.{}' is not {}; the default is used", file_, section_, key, expected);
    }

    const Json* obj_ = nullptr;
    std::string file_;
    std::string section_;
};

}  // namespace

HomeLayout HomeLayout::Load(const std::string& relative) {
    Result<Json> loaded = Assets::LoadJson(relative);
    if (!loaded) {
        Debug::LogWarning("Home layout '{}' could not be read ({}); the built-in layout is used", relative,
                          loaded.error());
        return {};
    }
    return FromJson(*loaded, relative);
}

HomeLayout HomeLayout::FromJson(const Json& root, const std::string& file) {
    HomeLayout def;
    if (!root.is_object()) {
        Debug::LogWarning("Home layout '{}' is not an object; the built-in layout is used", file);
        return def;
    }

    HomeColors& c = def.colors;
    const Reader colors(root, "colors", file);
    colors.Hex("text", c.text);
    colors.Hex("textOutline", c.textOutline);
    colors.Hex("start", c.start);
    colors.Hex("startShadow", c.startShadow);
    colors.Hex("shop", c.shop);
    colors.Hex("shopShadow", c.shopShadow);
    colors.Hex("setting", c.setting);
    colors.Hex("settingShadow", c.settingShadow);
    colors.Hex("coinBoard", c.coinBoard);
    colors.Hex("nodePass", c.nodePass);
    colors.Hex("nodeFailure", c.nodeFailure);
    colors.Hex("nodePlaying", c.nodePlaying);
    colors.Hex("nodeLock", c.nodeLock);
    colors.Hex("nodeRing", c.nodeRing);
    colors.Hex("veil", c.veil);
    colors.Hex("card", c.card);
    colors.Hex("cardText", c.cardText);
    colors.Hex("close", c.close);
    colors.Hex("closeShadow", c.closeShadow);
    colors.Hex("switchOn", c.switchOn);
    colors.Hex("switchOff", c.switchOff);
    colors.Hex("loadingBackground", c.loadingBackground);
    colors.Hex("loadingBarTrack", c.loadingBarTrack);
    colors.Hex("loadingBarFill", c.loadingBarFill);

    const Reader home(root, "home", file);
    home.Element("settingButton", def.settingButton);
    home.Element("coinBoard", def.coinBoard);
    home.Element("roundLabel", def.roundLabel);
    home.Element("roundNodes", def.roundNodes);
    home.Vec("nodeSize", def.nodeSize);
    home.Vec("nodeSpacing", def.nodeSpacing);
    home.Count("nodesPerRow", def.nodesPerRow, 1);
    home.Count("minimumNodes", def.minimumNodes, 0);
    home.Element("title", def.title);
    home.Element("shopButton", def.shopButton);
    home.Element("boosters", def.boosters);
    home.Element("startButton", def.startButton);
    home.Number("startBreath", def.startBreath);
    home.Number("startBreathSeconds", def.startBreathSeconds);
    home.Number("cornerRadius", def.cornerRadius);
    home.Number("shadowDepth", def.shadowDepth);
    home.Number("outlineWidth", def.outlineWidth);

    const Reader settings(root, "settings", file);
    settings.Vec("cardSize", def.cardSize);
    settings.Number("cardTitleY", def.cardTitleY);
    settings.Number("cardTitleFontSize", def.cardTitleFontSize);
    settings.Number("firstRowY", def.firstRowY);
    settings.Number("rowSpacing", def.rowSpacing);
    settings.Number("rowLabelFontSize", def.rowLabelFontSize);
    settings.Vec("switchSize", def.switchSize);
    settings.Element("closeButton", def.closeButton);

    const Reader loading(root, "loading", file);
    loading.Element("title", def.loadingTitle);
    loading.Element("bar", def.loadingBar);
    loading.Element("hint", def.loadingHint);
    return def;
}
