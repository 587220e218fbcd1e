// Reading the shop's layout file.
#include "ui/shop/ShopLayout.h"

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "ui/skins/SkinLook.h"

namespace {

// Turns the shop's JSON layout into a ShopLayout, one key per field. FromJson starts from the
// struct's defaults and lets a Reader overwrite them field by field; a missing key passes
// silently, while a value of the wrong kind is logged and leaves its field as it was. One bad
// entry therefore costs only that entry. Load adds the file access and falls back to the full
// defaults when the file cannot be read, so callers get a usable struct and no error to handle.
class Reader {
public:
    explicit Reader(const Json& data) : data_(data) {}

    void Num(const char* key, float& out) const {
        if (const Json* v = Find(key)) {
            if (v->is_number()) {
                out = v->get<float>();
            } else {
                Bad(key, *v, "a number");
            }
        }
    }
    void Int(const char* key, int& out, int min) const {
        if (const Json* v = Find(key)) {
            // Whole numbers only, so 3.0 is refused as well as 3.5. The range is tested in 64 bits
            // before narrowing to int, so that 5000000000 is rejected here and not cut down to
            // some other number. With a min of 1, 0 fails, 4 passes and 4097 fails.
            if (v->is_number_integer() && v->get<int64_t>() >= min && v->get<int64_t>() <= 4096) {
                out = v->get<int>();
            } else {
                Bad(key, *v, "a whole number in range");
            }
        }
    }
    void Str(const char* key, std::string& out) const {
        if (const Json* v = Find(key)) {
            if (v->is_string()) {
                out = v->get<std::string>();
            } else {
                Bad(key, *v, "a text");
            }
        }
    }
    void Col(const char* key, Color& out) const {
        if (const Json* v = Find(key)) {
            // ParseColor decides which notations count as a colour; an empty result means it could
            // not read the value.
            if (auto c = SkinLooks::ParseColor(*v)) {
                out = *c;
            } else {
                Bad(key, *v, "a colour");
            }
        }
    }
    void Vec2(const char* key, Vector2& out) const {
        if (const Json* v = Find(key)) {
            // The order matters: the size is checked before the elements are touched, so a short
            // array is never indexed past its end. An array of three is refused too, not shortened
            // to two.
            if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
                out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
            } else {
                Bad(key, *v, "[x, y]");
            }
        }
    }
    void Vec3(const char* key, Vector3& out) const {
        if (const Json* v = Find(key)) {
            if (v->is_array() && v->size() == 3 && (*v)[0].is_number() && (*v)[1].is_number() &&
                (*v)[2].is_number()) {
                // Assigned as a whole once all three parts have passed, so a bad part cannot leave
                // a mix of file and default values.
                out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
            } else {
                Bad(key, *v, "[x, y, z]");
            }
        }
    }

private:
    // Returns a pointer into the document, or null for an absent key, which the callers take as a
    // wish for the default. A key present with the value null is found, and then reported as the
    // wrong kind.
    const Json* Find(const char* key) const {
        auto it = data_.find(key);
        return it == data_.end() ? nullptr : &*it;
    }
    static void Bad(const char* key, const Json& v, const char* what) {
        Debug::LogWarning("Shop layout: \"{}\" = {} is not {}; default kept", key, v.dump(), what);
    }
    // Held by reference, so the document must outlive the reader; FromJson keeps its reader local
    // for the length of the call.
    const Json& data_;
};

}  // namespace

ShopLayout ShopLayout::FromJson(const Json& data) {
    ShopLayout l;
    // Without this check an array or a plain value would reach the key lookups, which are meant
    // for an object.
    if (!data.is_object()) {
        Debug::LogWarning("Shop layout is not a JSON object; defaults used");
        return l;
    }
    const Reader r(data);
    r.Col("backdrop", l.backdrop);
    r.Col("card", l.card);
    r.Num("cardSide", l.cardSide);
    r.Num("cardTop", l.cardTop);
    r.Num("cardBottom", l.cardBottom);
    r.Str("title", l.title);
    r.Num("titleSize", l.titleSize);
    r.Col("titleColor", l.titleColor);
    r.Num("headerHeight", l.headerHeight);
    r.Num("closeSize", l.closeSize);
    r.Vec2("coinPill", l.coinPill);
    r.Col("coinPillColor", l.coinPillColor);
    r.Num("previewTop", l.previewTop);
    r.Num("previewHeight", l.previewHeight);
    r.Num("previewInset", l.previewInset);
    r.Col("goodBottom", l.goodBottom);
    r.Col("goodTop", l.goodTop);
    r.Col("epicBottom", l.epicBottom);
    r.Col("epicTop", l.epicTop);
    r.Num("nameSize", l.nameSize);
    r.Num("buttonsTop", l.buttonsTop);
    r.Num("buttonHeight", l.buttonHeight);
    r.Num("buyWidth", l.buyWidth);
    r.Num("adWidth", l.adWidth);
    r.Num("buttonTextSize", l.buttonTextSize);
    r.Num("priceMargin", l.priceMargin);
    r.Col("blueBottom", l.blueBottom);
    r.Col("blueTop", l.blueTop);
    r.Col("grayBottom", l.grayBottom);
    r.Col("grayTop", l.grayTop);
    r.Col("adBottom", l.adBottom);
    r.Col("adTop", l.adTop);
    r.Num("tabsTop", l.tabsTop);
    r.Num("tabHeight", l.tabHeight);
    r.Num("tabTextSize", l.tabTextSize);
    r.Str("goodLabel", l.goodLabel);
    r.Str("epicLabel", l.epicLabel);
    r.Col("goodTab", l.goodTab);
    r.Col("epicTab", l.epicTab);
    r.Col("tabMask", l.tabMask);
    r.Num("gridTop", l.gridTop);
    r.Vec2("cellSize", l.cellSize);
    r.Vec2("spacing", l.spacing);
    r.Num("gridPadding", l.gridPadding);
    // At least one column, because this becomes the grid's fixed column count.
    r.Int("columns", l.columns, 1);
    r.Int("minSlots", l.minSlots, 0);
    r.Col("tile", l.tile);
    r.Col("tileEmpty", l.tileEmpty);
    r.Col("selectedFrame", l.selectedFrame);
    r.Col("colorUnlock", l.colorUnlock);
    r.Col("colorLock", l.colorLock);
    // Used as both width and height of the preview texture, so the limits of 16 and 4096 apply to
    // each side.
    r.Int("previewTexture", l.previewTexture, 16);
    r.Num("rotateSpeed", l.rotateSpeed);
    r.Vec3("rigPosition", l.rigPosition);
    r.Vec3("cameraOffset", l.cameraOffset);
    r.Vec3("cameraTarget", l.cameraTarget);
    r.Num("cameraFov", l.cameraFov);
    return l;
}

ShopLayout ShopLayout::Load() {
    auto loaded = Assets::LoadJson("ui/shop.json");
    if (!loaded) {
        Debug::LogWarning("Shop layout unreadable ({}); defaults used", loaded.error());
        return {};
    }
    return FromJson(*loaded);
}
