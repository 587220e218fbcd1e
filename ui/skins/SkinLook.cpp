// Reading the skins' looks from the catalogue file.
#include "ui/skins/SkinLook.h"

#include "engine/base/Assets.h"
#include "engine/base/Log.h"

#include <array>
#include <cctype>
#include <utility>

namespace {

// Read in both directions: ParseHat looks up by name, HatName by kind. Each kind has one row, so a
// name survives the round trip; a new HatKind needs a row here, and the array size raised with it.
constexpr std::array<std::pair<std::string_view, HatKind>, 10> kHatNames = {{
    {"none", HatKind::None},
    {"cap", HatKind::Cap},
    {"beanie", HatKind::Beanie},
    {"bucket", HatKind::Bucket},
    {"headband", HatKind::Headband},
    {"bow", HatKind::Bow},
    {"crown", HatKind::Crown},
    {"tophat", HatKind::TopHat},
    {"horns", HatKind::Horns},
    {"halo", HatKind::Halo},
}};

// A missing member leaves `out` alone without a warning, so the caller must put the fallback in
// `out` first.
void ReadColorMember(const Json& entry, const char* key, Color& out, int32_t id) {
    auto it = entry.find(key);
    if (it == entry.end()) return;
    if (auto c = SkinLooks::ParseColor(*it)) {
        out = *c;
    } else {
        Debug::LogWarning("Skin {}: \"{}\" = {} is not a colour; default kept", id, key, it->dump());
    }
}

// The list returned is never empty: an unreadable file, or an array with no objects in it, yields
// one default look.
std::vector<SkinLook> LoadAll() {
    std::vector<SkinLook> out;
    auto loaded = Assets::LoadJson("skins/skins.json");
    if (!loaded || !loaded->contains("skins") || !(*loaded)["skins"].is_array()) {
        Debug::LogError("Skin looks unreadable ({}); one default look used",
                        loaded ? "no \"skins\" array" : loaded.error());
        out.push_back(SkinLook{});
        return out;
    }
    for (const Json& s : (*loaded)["skins"])
        if (s.is_object()) out.push_back(SkinLooks::FromJson(s));
    if (out.empty()) out.push_back(SkinLook{});
    return out;
}

}  // namespace

// Gathers the digits and skips everything else: "067" gives 67 and "A-7" gives 7. The remainder
// keeps the last four digits, so "12345" gives 2345 and long text cannot overflow.
int SkinLook::PlateNumber() const {
    int value = 0;
    bool any = false;
    for (char c : number) {
        // isdigit is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes.
        if (!std::isdigit(static_cast<unsigned char>(c))) continue;
        value = (value * 10 + (c - '0')) % 10000;
        any = true;
    }
    return any ? value : -1;
}

namespace SkinLooks {

SkinLook FromJson(const Json& entry) {
    SkinLook look;
    look.id = JsonUtil::GetInt(entry, "id", look.id);
    ReadColorMember(entry, "top", look.top, look.id);
    // Must follow the reading of `top` and precede that of `trousers`: an entry that gives only
    // `top` gets a suit of one colour. `hatColor` falls back the same way.
    look.trousers = look.top;
    ReadColorMember(entry, "trousers", look.trousers, look.id);
    ReadColorMember(entry, "trim", look.trim, look.id);
    look.hatColor = look.top;
    ReadColorMember(entry, "hatColor", look.hatColor, look.id);
    if (auto it = entry.find("number"); it != entry.end()) {
        if (it->is_string()) {
            look.number = it->get<std::string>();
        } else if (it->is_number_integer()) {
            // JSON integers cannot carry leading zeros, so a number like "067" has to be a string
            // in the file to keep its zero.
            look.number = std::to_string(it->get<int64_t>());
        } else {
            Debug::LogWarning("Skin {}: \"number\" = {} is not a number; \"{}\" kept", look.id, it->dump(),
                              look.number);
        }
    }
    const std::string hat = JsonUtil::GetString(entry, "hat", "none");
    if (auto kind = ParseHat(hat)) {
        look.hat = *kind;
    } else {
        Debug::LogWarning("Skin {}: unknown hat \"{}\"; no hat", look.id, hat);
    }
    return look;
}

const std::vector<SkinLook>& All() {
    // Filled on the first call and never changed afterwards, so the pointers Find returns stay
    // valid.
    static const std::vector<SkinLook> looks = LoadAll();
    return looks;
}

float CrowdMinColourDistance() {
    static const float distance = [] {
        constexpr float kDefault = 0.35f;
        auto loaded = Assets::LoadJson("skins/skins.json");
        if (!loaded || !loaded->contains("crowdMinColourDistance")) return kDefault;
        const Json& v = (*loaded)["crowdMinColourDistance"];
        if (!v.is_number() || v.get<float>() < 0 || v.get<float>() > 1) {
            Debug::LogWarning("Skins: \"crowdMinColourDistance\" = {} is not in 0..1; {} used", v.dump(),
                              kDefault);
            return kDefault;
        }
        return v.get<float>();
    }();
    return distance;
}

bool ColoursNear(const SkinLook& a, const SkinLook& b, float minDistance) {
    auto near = [minDistance](const Color& x, const Color& y) {
        const float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b;
        // Compares squares to avoid a root; alpha is ignored. With 0.35 the limit is 0.1225: a
        // difference of 0.3 in red alone (0.09) is near, 0.4 (0.16) is not.
        return dr * dr + dg * dg + db * db < minDistance * minDistance;
    };
    for (const Color& x : {a.top, a.trousers})
        for (const Color& y : {b.top, b.trousers})
            if (near(x, y)) return true;
    return false;
}

// If two entries share an id, the earlier one wins.
const SkinLook* Find(int32_t id) {
    for (const auto& l : All())
        if (l.id == id) return &l;
    return nullptr;
}

std::optional<Color> ParseColor(const Json& v) {
    if (v.is_string()) return Color::FromHex(v.get<std::string>());
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Alpha starts at 1, so a three-channel colour is opaque.
        float ch[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return std::nullopt;
            const float f = v[i].get<float>();
            // Channels on a 0..255 scale, as in [255, 128, 0], are refused rather than scaled.
            if (f < 0 || f > 1) return std::nullopt;
            ch[i] = f;
        }
        return Color{ch[0], ch[1], ch[2], ch[3]};
    }
    return std::nullopt;
}

// The match is exact, case included: "Cap" is unknown.
std::optional<HatKind> ParseHat(std::string_view name) {
    for (const auto& [n, k] : kHatNames)
        if (n == name) return k;
    return std::nullopt;
}

std::string_view HatName(HatKind kind) {
    for (const auto& [n, k] : kHatNames)
        if (k == kind) return n;
    return "none";
}

}  // namespace SkinLooks
