// Reads the live-operations panels' asset, keeping the default for anything missing or wrong.
#include "liveops/LiveOpsLayout.h"

#include "engine/base/Assets.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

#include <cmath>

namespace {

/// One section of the asset; each bad value is named in the log and its default kept.
class Section {
public:
    // A section that is absent keeps its defaults silently, while one of the wrong type is logged.
    // `obj_` points into `root`, so the parsed document must outlive the section; in `Load` it
    // does.
    Section(const Json& root, const char* name, const std::string& file) : name_(name), file_(file) {
        auto it = root.find(name);
        if (it == root.end()) return;
        if (it->is_object())
            obj_ = &*it;
        else
            Debug::LogWarning("{}: '{}' is not an object; its defaults are used", file_, name_);
    }
    // `field` comes in holding the default and is written only when the value passes, so the
    // warning can print what stays in use. Both bounds are allowed: for `effectTime`, 5 is taken
    // and 5.1 refused. The type test comes first, so the value is read as a number only when it is
    // one.
    void Number(const char* key, float& field, float lo, float hi) const {
        const Json* v = Find(key);
        if (!v) return;
        if (v->is_number() && std::isfinite(v->get<double>()) && v->get<double>() >= lo && v->get<double>() <= hi)
            field = v->get<float>();
        else
            Debug::LogWarning("{}: {}.{} is not a number in {}..{}; {} is used", file_, name_, key, lo, hi, field);
    }
    // The limit counts bytes, not characters, so accented letters in UTF-8 use it up faster. An
    // empty text is refused, which keeps a title or button from going blank.
    void Words(const char* key, std::string& field) const {
        const Json* v = Find(key);
        if (!v) return;
        if (v->is_string() && !v->get<std::string>().empty() && v->get<std::string>().size() <= 512)
            field = v->get<std::string>();
        else
            Debug::LogWarning("{}: {}.{} is not a text of 1 to 512 bytes; the default is used", file_, name_, key);
    }

private:
    // Null for a missing section as well as a missing key, so callers treat both as "keep the
    // default" without a warning.
    const Json* Find(const char* key) const {
        if (!obj_) return nullptr;
        auto it = obj_->find(key);
        return it == obj_->end() ? nullptr : &*it;
    }
    // Not owned; null when the section is absent or not an object.
    const Json* obj_ = nullptr;
    std::string name_;
    std::string file_;
};

}  // namespace

LiveOpsLayoutDef LiveOpsLayoutDef::Load(const std::string& relative) {
    LiveOpsLayoutDef def;
    auto parsed = JsonUtil::ParseFile(Assets::Path(relative));
    if (!parsed || !parsed->is_object()) {
        Debug::LogWarning("{}: cannot be read as a JSON object; the built-in panel layout is used", relative);
        return def;
    }
    const Json& root = *parsed;
    const Section rating(root, "rating", relative);
    rating.Number("effectTime", def.effectTime, 0, 5);
    rating.Number("panelHeight", def.panelHeight, 200, 1920);
    rating.Words("title", def.rateTitle);
    rating.Words("subtitle", def.rateSubtitle);
    // The lower bound also keeps the star row's width, by which `BuildRatePrompt` divides, at 600
    // or more.
    rating.Number("starSize", def.starSize, 120, 400);
    rating.Number("starFontSize", def.starFontSize, 20, 400);
    rating.Number("starGap", def.starGap, 0, 200);
    rating.Words("submitIdle", def.submitIdle);
    rating.Words("submitDone", def.submitDone);
    rating.Words("feedbackTitle", def.feedbackTitle);
    rating.Words("feedbackText", def.feedbackText);
    rating.Words("closeHint", def.closeHint);
    // The second panel's texts share the "rating" section, and its feedback step reuses
    // `feedbackTitle` and `feedbackText` from above.
    rating.Words("panelRatingTitle", def.panelRatingTitle);
    rating.Words("panelRatingRate", def.panelRatingRate);
    rating.Words("panelRatingLater", def.panelRatingLater);
    rating.Words("panelRatingNever", def.panelRatingNever);
    rating.Words("panelRatingNoThanks", def.panelRatingNoThanks);
    rating.Words("panelRatingGiveFeedback", def.panelRatingGiveFeedback);
    const Section update(root, "update", relative);
    update.Words("title", def.updateTitle);
    update.Words("text", def.updateText);
    update.Words("button", def.updateButton);
    const Section offline(root, "noInternet", relative);
    offline.Words("title", def.noInternetTitle);
    offline.Words("text", def.noInternetText);
    offline.Words("button", def.noInternetButton);
    return def;
}
