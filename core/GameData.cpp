// Player record serialisation in the exact stored shape.
#include "core/GameData.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Converts the player record to and from its stored JSON text. ToJson writes each member under its
// own name and each map as an object holding an array of Key/Value pairs. FromJson starts from a
// default record and lets the Read helpers overwrite only what they can read, so a bad field keeps
// its default. The helpers report into one shared problem string, and its wording matters:
// FromJson splits it again to decide whether stored values were lost.
Json MapToJson(const OrderedBoolMap& map) {
    Json array = Json::array();
    for (const auto& [key, value] : map.entries()) {
        Json pair = Json::object();
        pair["Key"] = key;
        pair["Value"] = value;
        array.push_back(std::move(pair));
    }
    Json obj = Json::object();
    obj["array"] = std::move(array);
    return obj;
}

void Note(std::vector<std::string>& problems, std::string what) {
    problems.push_back(std::move(what));
}

/// Reads an integer member into [lo, hi]. A value outside is clamped (noted as out of range); a member that
/// is not an integer keeps the new-record value (noted).
template <class Int>
void ReadInt(const Json& obj, const char* key, Int& out, std::vector<std::string>& problem, int64_t lo = 0,
             int64_t hi = std::numeric_limits<Int>::max()) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        Note(problem, std::string(key) + " missing");
        return;
    }
    if (!it->is_number_integer()) {
        Note(problem, std::string(key) + " is not an integer");
        return;
    }
    // Unsigned values past the signed range count as too large, not as the negative number they wrap to.
    const bool huge = it->is_number_unsigned() &&
                      it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    const int64_t v = huge ? std::numeric_limits<int64_t>::max() : it->get<int64_t>();
    if (huge || v < lo || v > hi) {
        Note(problem, std::string(key) + " is out of range (" + (huge ? it->dump() : std::to_string(v)) +
                          "), made " + std::to_string(std::clamp(v, lo, hi)));
        out = static_cast<Int>(std::clamp(v, lo, hi));
        return;
    }
    out = static_cast<Int>(v);
}

/// `text` with every byte that does not belong to a well-formed UTF-8 sequence replaced by U+FFFD.
std::string ReplaceInvalidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = len > 0 && i + len <= n;
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
        for (size_t k = 1; ok && k < len; ++k) {
            ok = (p[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (p[i + k] & 0x3Fu);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not well-formed either.
        static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        ok = ok && cp >= kLeast[len] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        if (ok) {
            out.append(text.substr(i, len));
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

void ReadBool(const Json& obj, const char* key, bool& out, std::vector<std::string>& problem) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        Note(problem, std::string(key) + " missing");
    } else if (!it->is_boolean()) {
        Note(problem, std::string(key) + " is not true/false");
    } else {
        out = it->get<bool>();
    }
}

/// An integer member fits an int32_t. Unsigned values are compared as unsigned: read as int64_t, 2^64-1
/// would pass as -1.
bool FitsInt32(const Json& number) {
    if (number.is_number_unsigned())
        return number.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    const int64_t n = number.get<int64_t>();
    return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
}

/// Reads a {"array":[{"Key":k,"Value":b},...]} member. Entries that are malformed, repeat a key or have a
/// key outside [keyLo, keyHi] are left out, noted once for the whole member.
void ReadMap(const Json& obj, const char* key, OrderedBoolMap& out, std::vector<std::string>& problem,
             int64_t keyLo = std::numeric_limits<int32_t>::min(),
             int64_t keyHi = std::numeric_limits<int32_t>::max()) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        Note(problem, std::string(key) + " missing");
        return;
    }
    auto arr = it->is_object() ? it->find("array") : it->end();
    if (!it->is_object() || arr == it->end() || !arr->is_array()) {
        Note(problem, std::string(key) + " is not {\"array\":[...]}");
        return;
    }
    size_t leftOut = 0;
    std::string first;
    for (const auto& pair : *arr) {
        auto k = pair.is_object() ? pair.find("Key") : pair.end();
        auto v = pair.is_object() ? pair.find("Value") : pair.end();
        const bool wellFormed = k != pair.end() && v != pair.end() && k->is_number_integer() &&
                                v->is_boolean() && FitsInt32(*k) && k->get<int64_t>() >= keyLo &&
                                k->get<int64_t>() <= keyHi;
        if (wellFormed && out.Add(k->get<int32_t>(), v->get<bool>())) continue;
        if (leftOut++ == 0) first = pair.dump(-1, ' ', false, Json::error_handler_t::replace).substr(0, 80);
    }
    if (leftOut > 0)
        Note(problem, std::string(key) + " has " + std::to_string(leftOut) +
                          " malformed, repeated or out-of-range entries, left out (the first: " + first + ")");
}

}  // namespace

std::string GameData::ToJson() const {
    Json j = Json::object();
    j["Round"] = Round;
    j["Level"] = Level;
    j["Coin"] = Coin;
    j["NamePlayer"] = NamePlayer;
    j["IsHapic"] = IsHapic;
    j["IsSound"] = IsSound;
    j["IsMusic"] = IsMusic;
    j["IDSkinPlayerSelected"] = IDSkinPlayerSelected;
    j["PlayerSkinUnlocks"] = MapToJson(PlayerSkinUnlocks);
    j["RoundsPass"] = MapToJson(RoundsPass);
    // An indent of -1 gives compact text. The replace handler substitutes invalid UTF-8, for
    // instance in NamePlayer, where the default handler would throw and the save would fail.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

GameDataParseResult GameData::FromJson(const std::string& text) {
    GameDataParseResult r;
    if (text.empty()) {
        r.problem = "no stored record";
        return r;
    }
    auto parsed = JsonUtil::Parse(text);
    bool invalidUtf8 = false;
    if (!parsed) {
        // A stray byte that is not UTF-8 fails the whole text: read it again without such bytes, so the
        // fields around it keep their values.
        const std::string repaired = ReplaceInvalidUtf8(text);
        if (repaired == text) {
            r.problem = parsed.error();
            return r;
        }
        parsed = JsonUtil::Parse(repaired);
        if (!parsed) {
            r.problem = parsed.error();
            return r;
        }
        invalidUtf8 = true;
    }
    const Json& j = parsed.value();
    if (!j.is_object()) {
        r.problem = "the record is not a JSON object";
        return r;
    }
    GameData& d = r.data;
    ReadInt(j, "Round", d.Round, r.problems, 0, kMaxRound);
    // Any level past the list starts the pass again; past the longest list they are all the same.
    ReadInt(j, "Level", d.Level, r.problems, 0, kMaxLevel);
    ReadInt(j, "Coin", d.Coin, r.problems);
    if (auto it = j.find("NamePlayer"); it != j.end() && it->is_string()) {
        d.NamePlayer = it->get<std::string>();
        if (invalidUtf8 && d.NamePlayer.find("\xEF\xBF\xBD") != std::string::npos) {
            Note(r.problems, "NamePlayer holds bytes that are not UTF-8");
            d.NamePlayer.clear();
        }
    } else {
        Note(r.problems, j.contains("NamePlayer") ? "NamePlayer is not text" : "NamePlayer missing");
    }
    ReadBool(j, "IsHapic", d.IsHapic, r.problems);
    ReadBool(j, "IsSound", d.IsSound, r.problems);
    ReadBool(j, "IsMusic", d.IsMusic, r.problems);
    ReadInt(j, "IDSkinPlayerSelected", d.IDSkinPlayerSelected, r.problems, std::numeric_limits<int32_t>::min());
    ReadMap(j, "PlayerSkinUnlocks", d.PlayerSkinUnlocks, r.problems);
    ReadMap(j, "RoundsPass", d.RoundsPass, r.problems, 0, kMaxLevel - 1);
    if (invalidUtf8) Note(r.problems, "the text holds bytes that are not UTF-8");
    // Fields an older record simply lacks lose nothing; any other fall-back replaces what was stored.
    for (const std::string& p : r.problems) {
        if (!r.problem.empty()) r.problem += "; ";
        r.problem += p;
        if (!p.ends_with(" missing")) r.damaged = true;
    }
    r.ok = true;
    return r;
}
